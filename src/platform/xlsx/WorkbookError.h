#pragma once
#include <QString>
#include <stdexcept>

namespace platform::xlsx {

// A workbook operation that cannot be done: a cell outside the sheet, a name a sheet cannot take,
// a file that could not be written.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace platform::xlsx
