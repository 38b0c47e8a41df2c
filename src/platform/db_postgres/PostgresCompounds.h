#pragma once
#include "server/Catalog.h"
#include "server/dialect/Token.h"

#include <QString>
#include <map>
#include <span>

namespace platform::db {

// Compound queries (UNION, INTERSECT, MINUS) as the server reads them, where PostgreSQL reads them
// otherwise:
// - The server applies the set operators from left to right, all alike; PostgreSQL applies
//   INTERSECT before UNION and EXCEPT. What stands before an INTERSECT that is not the first
//   operator is put in parentheses.
// - PostgreSQL types a compound's columns arm by arm from the left: a column whose first two arms
//   are NULL becomes text, and a number or a date in a later arm then cannot join it ("UNION types
//   text and numeric cannot be matched"); the server takes a NULL for a value of any kind. Where the
//   first two arms give a column a bare NULL (or '') and the first later arm whose kind can be read
//   gives it a number or a date (a literal, DATE '...', TO_NUMBER or TO_DATE, SYSDATE, a column of
//   a server's table), the first arm's NULL is written as a NULL of that kind.
class PostgresCompounds {
public:
    // Adds to `insertions` (texts to write before the token at each index, as
    // PostgresColumnValues::conversions gives them) what these rules write.
    static void rewrite(std::span<const server::dialect::Token> statement, const server::Catalog& catalog,
                        std::map<std::size_t, QString>& insertions);
};

} // namespace platform::db
