#pragma once
#include <QString>
#include <stdexcept>

namespace platform::report {

// A report could not be put out (the file cannot be written, the printer refuses the job).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace platform::report
