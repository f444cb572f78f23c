#include "core/foundation/SafeOpen.h"

#include "core/foundation/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

OpenTarget Refuse(const QString& message)
{
    // Only message is filled; the other members keep the defaults of OpenTarget.
    OpenTarget t;
    t.message = message;
    return t;
}

} // namespace

OpenTarget WebTarget(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lower-cased, so "HTTPS" passes; a URL with an empty host is refused.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return Refuse(Fmt(Tr("%s is not a web address (http or https)."), {text}));
    return {OpenTarget::WebAddress, url, {}};
}

OpenTarget MailTarget(const QString& address)
{
    QString a = address.trimmed();
    // Only one leading "mailto:" is removed, ignoring case.
    if (a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        a = a.mid(7);
    // One plain address: no second recipient, no headers, no body.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    // The pattern needs a domain with at least one dot and allows no "?", "," or ";", so headers
    // and further recipients fail; 254 characters is the length limit.
    if (a.size() > 254 || !re.match(a).hasMatch())
        return Refuse(Fmt(Tr("%s is not a valid e-mail address."), {address}));
    // "%" and "&" are allowed in an address but mean something in a URL: "%0A" would become a line
    // break in the mail program.
    const QUrl url = QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(a, "@"), QUrl::StrictMode);
    return {OpenTarget::MailAddress, url, {}};
}

OpenTarget HomePageTarget(const QString& text)
{
    const QString t = text.trimmed();
    // A scheme is letters before ":"; "host:8080" names a port, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(/|$))"));
    return WebTarget(scheme.match(t).hasMatch() ? t : QStringLiteral("http://") + t);
}

bool IsExecutableKind(const QString& path)
{
    static const QStringList kinds{
        u"exe"_s,     u"com"_s,      u"bat"_s, u"cmd"_s,     u"scr"_s, u"pif"_s,  u"msi"_s, u"msp"_s,
        u"cpl"_s,     u"lnk"_s,      u"vbs"_s, u"vbe"_s,     u"js"_s,  u"jse"_s,  u"wsf"_s, u"wsh"_s,
        u"ps1"_s,     u"psm1"_s,     u"hta"_s, u"jar"_s,     u"sh"_s,  u"bash"_s, u"zsh"_s, u"csh"_s,
        u"ksh"_s,     u"run"_s,      u"bin"_s, u"py"_s,      u"pyw"_s, u"pl"_s,   u"rb"_s,  u"php"_s,
        u"desktop"_s, u"appimage"_s, u"app"_s, u"command"_s, u"reg"_s, u"url"_s,  u"so"_s,  u"dll"_s};
    const QFileInfo info(path);
    // A listed suffix counts even for a missing file; any other file counts only when it exists
    // and is marked executable.
    return kinds.contains(info.suffix().toLower()) || (info.isFile() && info.isExecutable());
}

namespace {

QFileInfo LocalPath(const QString& text, const QString& baseFolder)
{
    QString path = text.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative path is joined to baseFolder; cleanPath then folds "." and ".." segments.
    if (QDir::isRelativePath(path))
        path = baseFolder + QLatin1Char('/') + path;
    return QFileInfo(QDir::cleanPath(path));
}

} // namespace

OpenTarget LinkedFileTarget(const QString& path, const QString& baseFolder)
{
    if (path.trimmed().isEmpty())
        return Refuse(Tr("Unable to open selected file!"));
    const QFileInfo info = LocalPath(path, baseFolder);
    // Folders and missing paths are refused; the message shows the cleaned path with native
    // separators.
    if (!info.isFile())
        return Refuse(Fmt(Tr("File %s does not exist!"), {QDir::toNativeSeparators(info.filePath())}));
    OpenTarget t{OpenTarget::LocalFile, QUrl::fromLocalFile(info.absoluteFilePath()), {}};
    // A program kind is not refused here, only marked to be confirmed before opening.
    t.confirm = IsExecutableKind(info.filePath());
    return t;
}

OpenTarget ClassifyOpenTarget(const QString& text, const QString& baseFolder)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Refuse(Tr("Unable to open selected file!"));
    // Both prefixes are matched ignoring case.
    if (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return WebTarget(t);
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return MailTarget(t);
    // The pattern needs two or more characters before ":" and no slash or backslash after it. So
    // "C:" drive paths never match, and texts such as "abc:def" are refused.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:(?![\\\\/])"));
    if (scheme.match(t).hasMatch())
        return Refuse(Fmt(Tr("%s cannot be opened from here."), {t}));

    const QFileInfo info = LocalPath(t, baseFolder);
    if (!info.isFile())
        return Refuse(Fmt(Tr("File %s does not exist!"), {QDir::toNativeSeparators(info.filePath())}));
    // Unlike LinkedFileTarget, this route refuses a program kind outright.
    if (IsExecutableKind(info.filePath()))
        return Refuse(Fmt(Tr("%s is a program and is not opened from a document."),
                          {QDir::toNativeSeparators(info.filePath())}));
    return {OpenTarget::LocalFile, QUrl::fromLocalFile(info.absoluteFilePath()), {}};
}

} // namespace pw
