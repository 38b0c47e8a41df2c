#pragma once
// The work behind the report form's exports: writing a query's rows to a workbook, a report to a
// PDF file, and handing a written file to the desktop or the office suite. The form's export
// operations add the questions and messages around them.
#include <QString>

#include <functional>

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}
namespace platform::xlsx {
class Workbook;
}

namespace report_export {

// Yes when there is no file at path or the user lets it be replaced.
bool mayReplace(const QString& path);

// Fills the first worksheet of xls with the rows of query (titles, then one row per record typed
// by its field's type) under the sheet name of the query exports, adds an empty second one and
// saves it at path. Leaves query after its last record. Errors are thrown.
void writeQueryWorkbook(platform::xlsx::Workbook& xls, platform::db::Query& query, const QString& path);

// Writes the first columns fields (0: all) of query to a new workbook at path, each cell typed by
// how its text reads. Errors are thrown.
void writeTextTypedWorkbook(platform::db::Query& query, const QString& path, int columns);

// Writes report to a PDF file at path as the report engine names its output files, all or
// nothing. A target that may not be replaced (a folder, a device) is refused before
// confirmReplace is asked; false when it says no. Errors are thrown as report errors.
bool writePdf(platform::report::Report& report, const QString& path,
              const std::function<bool(const QString& target)>& confirmReplace);

// Opens a written file in the desktop's application for it; throws when none starts.
void openWithDesktop(const QString& fileName);
// Opens a spreadsheet in the office suite's spreadsheet program; throws when it does not start.
void openWithOfficeSuite(const QString& fileName);

} // namespace report_export
