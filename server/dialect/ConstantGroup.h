#pragma once
#include "Token.h"
#include <span>

namespace server::dialect {

// A GROUP BY whose keys are columns of the query's only FROM item, a subquery that gives each of
// them as the same literal in every arm, as the reports total their titles:
//     select ..., sum(r.valor) valor, r.ordem
//       from (select t.valor, 0 ordem from ... union all select 0 valor, 0 ordem from dual) r
//      group by r.ordem
// Every row falls in one group, but SQLite sorts every row by the keys before it aggregates them.
// The rewriter writes "HAVING COUNT(*) > 0" instead: the same aggregates over the same rows, one
// row, or none when there is no row, without the sort.

// The position just past the keys when tokens[groupAt] is the GROUP of such a clause ("GROUP BY"
// and its keys, nothing but the end of its query after them); 0 otherwise.
std::size_t constantGroupEnd(std::span<const Token> tokens, std::size_t groupAt);

} // namespace server::dialect
