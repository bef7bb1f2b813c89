#pragma once

#include <QString>
#include <stdexcept>

namespace velmora {

// Failures are exceptions carrying one plain sentence. `what()` is UTF-8; `message()` the same as QString.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A caller passed a value the operation does not accept (for example an unknown setting).
class ArgumentError : public Error {
public:
    using Error::Error;
};

// The text form of any caught exception, for logs and for error sentences.
QString errorText(const std::exception& e);
QString currentExceptionText(std::exception_ptr p);

}  // namespace velmora
