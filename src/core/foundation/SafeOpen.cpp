#include "core/foundation/SafeOpen.h"

#include "core/foundation/DataFolder.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace pw {

namespace {

OpenTarget Refuse(const QString& message)
{
    OpenTarget t;
    t.message = message;
    return t;
}

} // namespace

OpenTarget WebTarget(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return Refuse(Fmt(Tr("%s is not a web address (http or https)."), {text}));
    return {OpenTarget::WebAddress, url, {}};
}

OpenTarget MailTarget(const QString& address)
{
    QString a = address.trimmed();
    if (a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        a = a.mid(7);
    // One plain address: no second recipient, no headers, no body.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    if (a.size() > 254 || !re.match(a).hasMatch())
        return Refuse(Fmt(Tr("%s is not a valid e-mail address."), {address}));
    return {OpenTarget::MailAddress, QUrl(QStringLiteral("mailto:") + a), {}};
}

bool IsExecutableKind(const QString& path)
{
    static const QStringList kinds{"exe",     "com",      "bat", "cmd",     "scr", "pif",  "msi", "msp",
                                   "cpl",     "lnk",      "vbs", "vbe",     "js",  "jse",  "wsf", "wsh",
                                   "ps1",     "psm1",     "hta", "jar",     "sh",  "bash", "zsh", "csh",
                                   "ksh",     "run",      "bin", "py",      "pyw", "pl",   "rb",  "php",
                                   "desktop", "appimage", "app", "command", "reg", "url",  "so",  "dll"};
    const QFileInfo info(path);
    return kinds.contains(info.suffix().toLower()) || (info.isFile() && info.isExecutable());
}

OpenTarget ClassifyOpenTarget(const QString& text, const QString& baseFolder)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Refuse(Tr("Unable to open selected file!"));
    if (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return WebTarget(t);
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return MailTarget(t);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:(?![\\\\/])"));
    if (scheme.match(t).hasMatch())
        return Refuse(Fmt(Tr("%s cannot be opened from here."), {t}));

    QString path = t;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        path = (baseFolder.isEmpty() ? DataFolder() : baseFolder) + QLatin1Char('/') + path;
    const QFileInfo info(QDir::cleanPath(path));
    if (!info.isFile())
        return Refuse(Fmt(Tr("File %s does not exist!"), {QDir::toNativeSeparators(info.filePath())}));
    if (IsExecutableKind(info.filePath()))
        return Refuse(Fmt(Tr("%s is a program and is not opened from a document."),
                          {QDir::toNativeSeparators(info.filePath())}));
    return {OpenTarget::LocalFile, QUrl::fromLocalFile(info.absoluteFilePath()), {}};
}

} // namespace pw
