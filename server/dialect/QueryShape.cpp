/*
 * Reads query structure from a flat token list by counting parenthesis depth. The scanners walk
 * backward or forward from a group and stop at an unmatched parenthesis or at a top-level set
 * operator or keyword. selectItems and columnName together give the columns a subquery arm
 * produces.
 */
#include "QueryShape.h"

namespace server::dialect {

bool isSetOperator(const Token& token) {
    return token.isWord(u"UNION") || token.isWord(u"INTERSECT") || token.isWord(u"EXCEPT") ||
           token.isWord(u"MINUS");
}

bool limitsRows(const Token& token) {
    return token.isWord(u"LIMIT") || token.isWord(u"OFFSET") || token.isWord(u"FETCH");
}

bool hasAtTopLevel(std::span<const Token> tokens, bool (*test)(const Token&)) {
    int depth = 0;
    // A ")" is tested after the decrement and a "(" after the increment, so only the outermost ")"
    // counts as top level.
    for (const Token& token : tokens) {
        if (token.isSymbol(u"(")) ++depth;
        if (token.isSymbol(u")")) --depth;
        if (depth == 0 && test(token)) return true;
    }
    return false;
}

QString itemAlias(std::span<const Token> item) {
    // A single token has no alias, and "t.conta" ends in a qualified name rather than an alias.
    if (item.size() < 2 || !item.back().isName()) return {};
    const Token& before = item[item.size() - 2];
    if (before.isSymbol(u".")) return {};
    return item.back().name();
}

std::pair<std::size_t, std::size_t> enclosingQuery(std::span<const Token> tokens, std::size_t open,
                                                   std::size_t close) {
    std::size_t first = 0;
    int depth = 0;
    // The scan runs backward from the "(". A negative depth means it has met the "(" of the
    // enclosing group. If nothing stops it, first stays 0.
    for (std::size_t i = open; i-- > 0;) {
        if (tokens[i].isSymbol(u")")) ++depth;
        if (tokens[i].isSymbol(u"(")) --depth;
        if (depth < 0 || (depth == 0 && isSetOperator(tokens[i]))) {
            first = i + 1;
            break;
        }
    }
    std::size_t end = tokens.size();
    depth = 0;
    // The forward scan ends at the group's closing ")" or at the next set operator, or else at the
    // end of the tokens.
    for (std::size_t i = close + 1; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol(u"(")) ++depth;
        if (tokens[i].isSymbol(u")")) --depth;
        if (depth < 0 || (depth == 0 && isSetOperator(tokens[i]))) {
            end = i;
            break;
        }
    }
    return {first, end};
}

bool isFromItem(std::span<const Token> tokens, std::size_t open) {
    if (open == 0) return false;
    const Token& before = tokens[open - 1];
    if (before.isWord(u"FROM") || before.isWord(u"JOIN")) return true;
    if (!before.isSymbol(u",")) return false;
    int depth = 0;
    // The comma may also belong to a select list. The nearest top-level FROM or SELECT to its left
    // decides which.
    for (std::size_t i = open - 1; i-- > 0;) {
        if (tokens[i].isSymbol(u")")) ++depth;
        if (tokens[i].isSymbol(u"(")) --depth;
        if (depth < 0) return false;
        if (depth == 0 && tokens[i].isWord(u"FROM")) return true;
        if (depth == 0 && tokens[i].isWord(u"SELECT")) return false;
    }
    return false;
}

QString columnName(std::span<const Token> item) {
    if (const QString alias = itemAlias(item); !alias.isEmpty()) return alias;
    // Only "name" or "q . name" names a column. NULL is a word, but it is a literal.
    const bool plainName =
        item.size() == 1 || (item.size() == 3 && item[1].isSymbol(u".") && item[0].isName());
    if (plainName && item.back().isName() && !item.back().isWord(u"NULL")) return item.back().name();
    return {};
}

std::size_t closingParenthesis(std::span<const Token> tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol(u"(")) ++depth;
        // The depth returns to 0 at the ")" matching the group that opens at `open`.
        if (tokens[i].isSymbol(u")") && --depth == 0) return i;
    }
    return tokens.size();
}

std::vector<std::span<const Token>> selectItems(std::span<const Token> select) {
    std::vector<std::span<const Token>> items;
    if (select.empty() || !select.front().isWord(u"SELECT")) return items;
    int depth = 0;
    // Item scanning starts at 1, which skips SELECT itself.
    std::size_t itemStart = 1;
    for (std::size_t i = 1; i < select.size(); ++i) {
        const Token& token = select[i];
        if (token.isSymbol(u"(")) ++depth;
        if (token.isSymbol(u")")) --depth;
        if (depth != 0) continue;
        const bool from = token.isWord(u"FROM");
        // Only top-level commas split items, so "nvl(a, 0) x" stays one item.
        if (from || token.isSymbol(u",")) {
            items.push_back(select.subspan(itemStart, i - itemStart));
            itemStart = i + 1;
        }
        if (from) return items;
    }
    // Without a FROM, the last item runs to the end of the tokens.
    items.push_back(select.subspan(itemStart));
    return items;
}

} // namespace server::dialect
