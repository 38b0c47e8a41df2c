#pragma once
#include "Token.h"
#include <span>

namespace server::dialect {

// A GROUP BY over a subquery (GroupOverSubquery.h) that gives each key as the same literal in every
// arm, as the reports total their titles: every row falls in one group, but SQLite sorts every row
// by the keys before it aggregates them. The rewriter writes "HAVING COUNT(*) > 0" instead: the same
// aggregates over the same rows, one row, or none when there is no row, without the sort.

// The position just past the keys when tokens[groupAt] is the GROUP of such a clause; 0 otherwise.
std::size_t constantGroupEnd(std::span<const Token> tokens, std::size_t groupAt);

} // namespace server::dialect
