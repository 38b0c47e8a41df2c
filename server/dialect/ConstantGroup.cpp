/*
 * Finds a GROUP BY over a subquery whose every key is the same literal in every arm, and returns
 * where its keys end.
 */
#include "ConstantGroup.h"
#include "GroupOverSubquery.h"

namespace server::dialect {

std::size_t constantGroupEnd(std::span<const Token> tokens, std::size_t groupAt) {
    const auto shape = groupOverSubquery(tokens, groupAt);
    if (!shape) return 0;
    for (const std::size_t position : shape->keyItems) {
        const Token* literal = nullptr;
        for (const auto& items : shape->items) {
            const Token* own = literalOf(items[position]);
            // A non-literal, or a literal that differs from an earlier arm's, rules the clause
            // out.
            if (!own || (literal && (own->kind != literal->kind || own->text != literal->text))) return 0;
            literal = own;
        }
    }
    return shape->keysEnd;
}

} // namespace server::dialect
