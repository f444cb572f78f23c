// What may be handed to the system to open: an http or https address, one validated mail address, or
// an existing local file of a kind that does not run code. Linked files and addresses come from
// documents that may come from anyone, so nothing else is ever opened, and never through a shell.
#pragma once

#include <QString>
#include <QUrl>

namespace pw {

struct OpenTarget {
    enum Kind { Refused, WebAddress, MailAddress, LocalFile };
    Kind kind = Refused;
    QUrl url;        // what to hand to the system
    QString message; // why it was refused
    // A local file of a kind that runs code (a program, a script, a launcher, the execute bit): open
    // it only after the user has confirmed its full path.
    bool confirm = false;
};

// `text` is a web address, a mail address (with or without "mailto:"), or a file path. Relative
// paths are taken in `baseFolder` (the data folder), never in the current directory.
OpenTarget ClassifyOpenTarget(const QString& text, const QString& baseFolder);
// Only web addresses: "http://" or "https://" with a host.
OpenTarget WebTarget(const QString& text);
// A home page as typed: "http://" is put in front when the text names no scheme ("www.shop.example",
// "shop.example:8080/parts"); then only what WebTarget accepts passes.
OpenTarget HomePageTarget(const QString& text);
// Only a single mail address; becomes "mailto:address" with nothing after it. The address is
// percent-encoded in the URL, so no character of it can add a header or a second recipient.
OpenTarget MailTarget(const QString& address);
// A file linked by the user (a part's drawing or manual): only an existing regular file, relative
// paths taken in `baseFolder`. A kind that runs code is not refused but flagged for confirmation.
OpenTarget LinkedFileTarget(const QString& path, const QString& baseFolder);
bool IsExecutableKind(const QString& path);

} // namespace pw
