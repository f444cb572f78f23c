// The one error type of the core: it carries the user-facing (translated) message, and the window
// catches it at the command boundary and shows it.
#pragma once

#include <QString>
#include <exception>

namespace pw {

class PwError : public std::exception {
public:
    explicit PwError(QString message) : mMessage(std::move(message)), mUtf8(mMessage.toUtf8()) {}
    const QString& Message() const noexcept { return mMessage; }
    const char* what() const noexcept override { return mUtf8.constData(); }

private:
    QString mMessage;
    QByteArray mUtf8;
};

} // namespace pw
