#pragma once
// The rows of a query as a workbook: the export of the report forms, and the same file written
// without any dialog by programs that run unattended.
#include <QString>

namespace platform::db {
class Query;
}
namespace platform::xlsx {
class Worksheet;
}

class QueryWorkbook {
public:
    // The name of the worksheet that holds the rows.
    static const QString sheetName;

    // Row 0: each field's name as text, in field order. Row r: record r, a cell per field: a
    // floating-point field as a number, an integer field as an integer, a date-time field as a
    // date-time (a null as 0 or the date-time 0), any other field as its display text (a null as
    // empty text). Reads the rows in place: the query's current record does not move. Throws
    // DatabaseError when the query is closed, WorkbookError when a cell cannot be written.
    static void writeSheet(platform::xlsx::Worksheet& sheet, const platform::db::Query& query);

    // Writes a workbook of two worksheets at path, whatever its extension: "Relatório" with the
    // rows, then an empty one. An existing file there is replaced; the workbook is written under a
    // temporary name beside it and renamed into place, so a failure leaves no partial file.
    // Throws DatabaseError or WorkbookError.
    static void write(const platform::db::Query& query, const QString& path);
};
