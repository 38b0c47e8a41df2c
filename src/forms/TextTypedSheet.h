#pragma once
// The spreadsheet export that fills a sheet cell by cell from what each value reads as.
namespace platform::db {
class Query;
}
namespace platform::xlsx {
class Worksheet;
}

// Writes the first columnCount fields of the query (0: every field) from its first record on. The
// titles go to row 0 together with the first record, so an empty query leaves the sheet empty. A
// value whose text reads as a number under the user's format settings is written as a number (a
// code "001" becomes 1), else one that reads as a date as a date-time, else as its text; a null is
// empty text. A column narrower than its title gets the title's length + 3; one narrower than a
// value's text gets that length + 10. Leaves the query after its last record. Errors go on.
void writeTextTypedSheet(platform::xlsx::Worksheet& sheet, platform::db::Query& query, int columnCount);
