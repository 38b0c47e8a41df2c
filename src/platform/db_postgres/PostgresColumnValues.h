#pragma once
#include "platform/db_postgres/PostgresCatalog.h"

#include "server/dialect/Token.h"

#include <QString>
#include <map>
#include <span>

namespace platform::db {

// Where a statement writes values into the columns of a server's table: the values of
// INSERT ... VALUES, the rows of INSERT ... query (each branch of a UNION), the values of UPDATE's
// SET a = x and the rows of SET (a, b) = (query). The server converts each value to its column's
// kind, reading a text by the session's date format and decimal character and refusing a date for a
// number (and the reverse); PostgreSQL would read a text by its own rules. Each such value is
// written through the dialect schema's number_value, date_value or text_value.
//
// Also counts the values against the columns where PostgreSQL does not as the server does: an
// INSERT without a column list fills the columns it leaves out, and SET (a, b) = (query) tells
// too many values from not enough by no code (ORA-00913, ORA-00947).
class PostgresColumnValues {
public:
    // Texts to write before the token at each index (at the statement's size: after its last
    // token); every value written to a column starts at an index of the map, with an empty text
    // where nothing converts it. Throws ServerError for a wrong count of values.
    static std::map<std::size_t, QString> conversions(std::span<const server::dialect::Token> statement,
                                                      const PostgresCatalog& catalog);
};

} // namespace platform::db
