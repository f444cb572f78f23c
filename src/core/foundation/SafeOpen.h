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
};

// `text` is a web address, a mail address (with or without "mailto:"), or a file path. Relative
// paths are taken in `baseFolder` (the data folder), never in the current directory.
OpenTarget ClassifyOpenTarget(const QString& text, const QString& baseFolder);
// Only web addresses: "http://" or "https://" with a host.
OpenTarget WebTarget(const QString& text);
// Only a single mail address; becomes "mailto:address" with nothing after it.
OpenTarget MailTarget(const QString& address);
bool IsExecutableKind(const QString& path);

} // namespace pw
