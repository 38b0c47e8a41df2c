#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// A value that cannot be turned into the requested type ("'abc' is not a valid integer value").
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace platform
