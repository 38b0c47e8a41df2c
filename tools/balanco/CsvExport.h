#pragma once
// A query's rows as CSV (RFC 4180): UTF-8, comma-separated, CR LF line ends, a header with the
// columns as the server named them, numbers with a point and every digit that tells the value
// apart (the shortest text that reads back as the same double), NULL as an empty field. Fields
// holding a comma, a double quote or a line break are quoted, inner quotes doubled. Text that
// begins with "=", "+", "-", "@", a tab or a carriage return gets a leading apostrophe, so that a
// spreadsheet shows it as text instead of running it as a formula; numbers are written as they are.
#include <QByteArray>
#include <QString>

namespace platform::db {
class Query;
}

// Reads the query from its first row to its end; a query that can go back is left on its first row.
QByteArray queryToCsv(platform::db::Query& query);

// One text field as it stands in the file: with the apostrophe when it reads like a formula, quoted
// when it must be.
QByteArray csvField(const QString& text);
// A double as its shortest round-trip text with a point: 1099.6, -0.01, 1e+21.
QByteArray csvNumber(double value);
