/*
 * Locates, reads and writes the notes templates kept in the data folder, and converts line endings
 * between the editor form and the stored form. Text read is passed through NotesForEditor so the
 * editor only sees bare newlines; text written goes through NotesForStore to CR LF and UTF-8, and
 * QSaveFile replaces the file only when commit succeeds.
 */
#include "sessions/NotesTemplates.h"

#include "foundation/PwError.h"
#include "foundation/TextEncoding.h"
#include "foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace pw {

QString NotesTemplatePath(const QString& dataFolder, NotesKind kind)
{
    return QDir(dataFolder)
        .filePath(kind == NotesKind::Driver ? QStringLiteral("pwdrivertemplate.txt")
                                            : QStringLiteral("pwvehicletemplate.txt"));
}

std::optional<QString> ReadNotesTemplate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most kMaxTemplateBytes are read, so a longer file is cut off there.
    return NotesForEditor(DecodeFileText(f.read(kMaxTemplateBytes)));
}

void WriteNotesTemplate(const QString& path, const QString& text)
{
    const QByteArray bytes = NotesForStore(text).toUtf8();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw PwError(Fmt(Tr("Cannot write %s: %s"), {QDir::toNativeSeparators(path), f.errorString()}));
}

QString NotesForEditor(const QString& stored)
{
    QString t = stored;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString NotesForStore(const QString& edited)
{
    // Normalising first means a CR LF already present, or a lone CR, ends up as one CR LF rather
    // than CR CR LF.
    return NotesForEditor(edited).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace pw
