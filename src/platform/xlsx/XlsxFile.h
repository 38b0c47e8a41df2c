#pragma once
#include <QString>

namespace platform::xlsx {

class Workbook;

// Writes the workbook's sheets, cells and column widths as an Office Open XML workbook at path,
// creating or truncating that file. Throws WorkbookError naming what failed.
void writeXlsxFile(const Workbook& workbook, const QString& path);

} // namespace platform::xlsx
