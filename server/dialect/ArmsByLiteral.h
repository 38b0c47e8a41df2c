#pragma once
#include "Token.h"
#include <optional>
#include <span>
#include <vector>

namespace server::dialect {

// A GROUP BY over a subquery of UNION ALL arms (GroupOverSubquery.h) where one key is a literal in
// every arm, not the same in all, as the liabilities total their titles (ordem 0) and their
// allocations by account (ordem 1) in one query:
//     select t.descricao, sum(t.valor) ... from (select 'A PAGAR' descricao, 0 ordem, ... from dual
//        union all select 'A PAGAR', 0, ... valor_aberto(...) from titulo_pagar ...
//        union all select null, 1, ... from (...) parte group by ...) t
//      group by t.descricao, t.ordem, ...
// Rows of arms with different literals never meet in a group, so the query is the UNION ALL of the
// same query over each set of arms that share the literal; where every key is then constant
// (ConstantGroup.h) the engine aggregates without sorting those rows. Only a query that is a whole
// FROM item (within FROM items up to the statement's query: a select list names unaliased columns
// after the text as written), without WHERE, DISTINCT, window functions or ROWNUM, whose partial arms
// name their columns as the first arm does, is split: its rows are the same, in no promised order.
// A split repeats the query's select list once per set: the statement grows to a few times its
// length at most, and is left as written beyond that.

// The statement with each such query split, repeatedly; nullopt when it has none.
std::optional<std::vector<Token>> splitArmsByLiteral(std::span<const Token> statement);

} // namespace server::dialect
