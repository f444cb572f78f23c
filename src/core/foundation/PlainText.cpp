#include "core/foundation/PlainText.h"

#include "core/foundation/PwError.h"
#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace pw {

QString NotesForEditor(const QString& stored)
{
    QString t = stored;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString NotesForStore(const QString& edited)
{
    return NotesForEditor(edited).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QStringList NotesLines(const QString& text)
{
    QString t = NotesForEditor(text);
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

std::optional<QString> ReadPlainTextFile(const QString& path, qint64 maxBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DecodeFileText(f.read(maxBytes));
}

void WritePlainTextFile(const QString& path, const QString& text)
{
    const QByteArray bytes = NotesForStore(text).toUtf8();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw PwError(Fmt(Tr("Cannot write %s: %s"), {QDir::toNativeSeparators(path), f.errorString()}));
}

} // namespace pw
