#pragma once
#include "Token.h"
#include <span>

namespace server {
class Catalog;
}

namespace server::dialect {

// SQLite merges a subquery of a FROM clause into the query around it, copying each of its column
// expressions wherever the outer query names the column. For a column computed by a server
// function that reads the database (a title's updated value) named twice outside, in the select
// list and in a condition ("where receber.valor <> 0"), the function then runs twice per row.
//
// Merged into a join, such a column is computed once per row of the join: a payable's open value once
// per allocation of the payable. Worse, the engine then picks the join's order for the tables alone
// and may read every row of the joined table (every allocation, settled titles' included) before it
// tests the subquery's conditions.
//
// Whether the group tokens[open] .. tokens[close] ("(" and ")") is such a subquery: a single SELECT
// in a FROM clause, without LIMIT, OFFSET or FETCH, with an alias, having a column that calls a
// server function and that the enclosing query names (qualified with the alias) more than once, or
// at all when the subquery is joined with another item of its FROM clause. The rewriter then gives
// it "LIMIT -1 OFFSET 0", which changes no row and which SQLite does not merge (a subquery with an
// OFFSET is never flattened): each row's value is computed once, from the rows its own conditions
// select.
bool isValuedSubquery(std::span<const Token> tokens, std::size_t open, std::size_t close,
                      const Catalog& catalog);

} // namespace server::dialect
