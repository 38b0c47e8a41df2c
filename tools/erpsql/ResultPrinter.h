#pragma once
#include <QTextStream>

namespace platform::db {
class Query;
}

namespace erpsql {

// Prints an open query as tab-separated text: a header of column names, then one line per row.
// NULL prints as \N; numbers with a point and no separators; date-times as YYYY-MM-DD HH:MM:SS;
// blobs as \x and hex. Backslash, tab and line breaks inside texts are escaped so a row stays a line.
void printResult(platform::db::Query& query, QTextStream& out);

} // namespace erpsql
