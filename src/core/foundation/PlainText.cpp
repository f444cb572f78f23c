/*
 * Converts note texts between LF line ends for editing and CR LF for storing, splits and flattens
 * them, and reads or writes whole text files. Each conversion starts from NotesForEditor, so any
 * mix of line ends is normalised before another form is made. Reading grows its buffer as data
 * arrives, up to a bound, and hands the bytes to DecodeFileText; writing passes the text through
 * NotesForStore and UTF-8 to AtomicFileWriter.
 */
#include "core/foundation/PlainText.h"

#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>

namespace pw {

QString NotesForEditor(const QString& stored)
{
    QString t = stored;
    // CR LF must be replaced before lone CR, or each CR LF would become two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString NotesForStore(const QString& edited)
{
    // Normalising first keeps an existing CR LF from turning into CR CR LF.
    return NotesForEditor(edited).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QStringList NotesLines(const QString& text)
{
    QString t = NotesForEditor(text);
    // Every trailing break is removed, so "a\n\n" gives one line; an empty text gives one empty
    // line.
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

QString LineBreaksToBlanks(const QString& text)
{
    QString s = text;
    // CR LF is one break and so becomes one blank, which is why it is replaced before the single
    // characters.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

std::optional<QString> ReadPlainTextFile(const QString& path, qint64 maxBytes)
{
    QFile f(path);
    if (maxBytes < 0 || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read what is there, never a buffer of the bound's size.
    QByteArray bytes(static_cast<qsizetype>(f.isSequential() ? std::min<qint64>(maxBytes, 64 * 1024)
                                                             : std::min(f.size(), maxBytes)),
                     Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        // The buffer grows only when full: to twice the data read, at least 64 KiB and at most
        // maxBytes. Example: a 10-byte file with maxBytes of 1 MiB fills its 10-byte buffer, the
        // buffer grows to 64 KiB, the next read returns 0, and the result is truncated to 10
        // bytes.
        if (have == bytes.size()) {
            if (have >= maxBytes)
                break;
            bytes.resize(static_cast<qsizetype>(std::min(std::max<qint64>(have * 2, 64 * 1024), maxBytes)));
        }
        const qint64 n = f.read(bytes.data() + have, bytes.size() - have);
        // End of data and a read error both stop the loop; what was read so far is kept.
        if (n <= 0)
            break;
        have += n;
    }
    bytes.truncate(static_cast<qsizetype>(have));
    return DecodeFileText(bytes);
}

void WritePlainTextFile(const QString& path, const QString& text)
{
    const QByteArray bytes = NotesForStore(text).toUtf8();
    AtomicFileWriter file(path);
    // Commit is reached only when Open succeeded; either failure reports the writer's error text.
    if (!file.Open() || !file.Commit(bytes))
        throw PwError(Fmt(Tr("Cannot write %s: %s"), {QDir::toNativeSeparators(path), file.ErrorString()}));
}

} // namespace pw
