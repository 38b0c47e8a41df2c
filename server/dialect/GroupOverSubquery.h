#pragma once
// A GROUP BY over the only FROM item of its query, a subquery: the shape that the rewriter's rules
// for grouping (ConstantGroup.h, ArmsByLiteral.h) look for, as the reports total their titles:
//     select r.descricao, sum(r.valor) valor, r.ordem
//       from (select t.valor, 'A RECEBER' descricao, 0 ordem from ... union all select ...) r
//      group by r.ordem, r.descricao
#include "Token.h"
#include <optional>
#include <span>
#include <vector>

namespace server::dialect {

struct GroupOverSubquery {
    std::size_t first = 0; // the query: its first token, and one past its last
    std::size_t end = 0;
    std::size_t open = 0; // the subquery's "(" and ")"
    std::size_t close = 0;
    std::size_t keysEnd = 0; // one past the last key
    bool filtered = false;   // a WHERE follows the subquery's alias
    bool unionAll = false;   // the arms are joined by UNION ALL alone
    // The subquery's arms, each from its SELECT, and the items of their select lists.
    std::vector<std::span<const Token>> arms;
    std::vector<std::vector<std::span<const Token>>> items;
    // For each key, the position of its column among the items (the first arm names them).
    std::vector<std::size_t> keyItems;
};

// The shape when tokens[groupAt] is the GROUP of "GROUP BY" and its keys, column names of the
// subquery (qualified by its alias or not), followed by nothing or ORDER BY; nullopt otherwise, and
// when an arm is no plain SELECT or its items do not tell the columns ("*").
std::optional<GroupOverSubquery> groupOverSubquery(std::span<const Token> tokens, std::size_t groupAt);

// The literal an item of a select list consists of ("0", "'ESTOQUE' descricao", "null AS conta").
const Token* literalOf(std::span<const Token> item);

} // namespace server::dialect
