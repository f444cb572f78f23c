/*
 * Makes a single file-system name from arbitrary text and checks that a path stays under a folder.
 * SanitizePathComponent runs the text through character replacement, trimming, a device-name guard
 * and a UTF-8 byte cut, each step working on the result of the one before. IsInsideFolder makes
 * both paths absolute, resolves links in their existing parts through ResolvedPath, and compares
 * them as a prefix ending in a slash, case-insensitively on Windows.
 */
#include "core/foundation/PathSafety.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

constexpr qsizetype kMaxNameBytes = 200;

bool IsReservedChar(QChar c)
{
    switch (c.unicode()) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '/':
    case '\\':
    case '|':
    case '?':
    case '*':
        return true;
    default:
        return false;
    }
}

// Names that Windows maps to devices, with or without an extension.
bool IsDeviceName(const QString& name)
{
    // Only the part before the first dot counts, trimmed and upper-cased, so "con.txt" and
    // "lpt3.log" both match.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    if (devices.contains(stem))
        return true;
    // COM or LPT followed by a single digit from 1 to 9; "COM0" and "COM10" do not match.
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem[3] >= QLatin1Char('1') && stem[3] <= QLatin1Char('9');
}

// Cuts whole code points from the end until the UTF-8 form fits.
QString CutToBytes(QString name)
{
    // Example: a name of 70 three-byte characters (210 bytes) loses four characters and ends at
    // 198 bytes.
    while (name.toUtf8().size() > kMaxNameBytes) {
        name.chop(1);
        // Chopping a low surrogate leaves its high half at the end; that half is removed too, so
        // no broken pair is kept.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

QString Normalized(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The absolute, cleaned path with links resolved in the part that exists; the rest is kept as written.
QString ResolvedPath(const QString& absolute)
{
    QString existing = QDir::cleanPath(absolute);
    QString rest;
    // Walks up from the full path until a part exists, collecting what lies beyond in rest.
    // Example: with only /a/b existing, /a/b/new/x.txt splits into /a/b and /new/x.txt.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        // No existing ancestor was found before the root, so the path is compared unresolved.
        if (slash <= 0)
            return QDir::cleanPath(absolute);
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath is empty when it fails; the existing part is then used as it stands.
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

} // namespace

QString SanitizePathComponent(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper surrogate pair is one character and is kept; a lone half is replaced below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            name += c;
            name += text[++i];
        } else if (c.isSurrogate() || c.category() == QChar::Other_Control || IsReservedChar(c)) {
            name += QLatin1Char('_');
        } else if (c == QLatin1Char('.') && name.endsWith(QLatin1Char('.'))) {
            continue; // no ".." anywhere
        } else {
            name += c;
        }
    }
    name = name.trimmed();
    // Windows drops trailing dots and blanks, which would make two names one file.
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    if (IsDeviceName(name))
        name.prepend(QLatin1Char('_'));
    name = CutToBytes(name);
    // Cutting can expose a dot or blank at the end, so the trailing trim runs again.
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    // A text such as ".." or one made only of blanks ends here as "_".
    return name.isEmpty() ? QStringLiteral("_") : name;
}

bool IsInsideFolder(const QString& folder, const QString& path)
{
    // A blank folder or a blank path never counts as inside.
    if (folder.trimmed().isEmpty() || path.trimmed().isEmpty())
        return false;
    const QString base = ResolvedPath(QDir(Normalized(folder)).absolutePath());
    // A relative path is resolved against the already resolved folder; absoluteFilePath keeps an
    // absolute path as it is.
    const QString target = ResolvedPath(QDir(base).absoluteFilePath(Normalized(path)));
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // The trailing slash keeps a sibling such as /a/bc from passing as inside /a/b; a root base
    // already ends in "/".
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    // Requiring a longer target excludes the folder itself, which resolves to the prefix without
    // its slash.
    return target.size() > prefix.size() && target.startsWith(prefix, cs);
}

} // namespace pw
