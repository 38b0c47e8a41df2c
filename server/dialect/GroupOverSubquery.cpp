#include "GroupOverSubquery.h"
#include "QueryShape.h"

#include <QString>
#include <tuple>

namespace server::dialect {
namespace {

bool isLiteral(const Token& token) {
    return token.kind == TokenKind::String || token.kind == TokenKind::Number || token.isWord(u"NULL");
}

struct Key {
    QString qualifier; // empty for none
    QString column;
};

// The keys after "GROUP BY", and the position past them; empty unless the keys are names and
// nothing but ORDER BY or the end of the query (the statement's, its group's or its arm's) follows
// them. Read before anything else, so that a statement of many GROUP tokens costs no scan for each.
std::vector<Key> readKeys(std::span<const Token> tokens, std::size_t first, std::size_t& keysEnd) {
    std::vector<Key> keys;
    std::size_t i = first;
    const std::size_t queryEnd = tokens.size();
    for (;;) {
        if (i >= queryEnd || !tokens[i].isName()) return {};
        if (i + 2 < queryEnd && tokens[i + 1].isSymbol(u".") && tokens[i + 2].isName()) {
            keys.push_back({tokens[i].name(), tokens[i + 2].name()});
            i += 3;
        } else {
            keys.push_back({QString(), tokens[i].name()});
            i += 1;
        }
        if (i >= queryEnd || !tokens[i].isSymbol(u",")) break;
        ++i;
    }
    // HAVING, a grouping set or anything else keeps the clause as it is.
    const bool ends = i == queryEnd || tokens[i].isSymbol(u")") || isSetOperator(tokens[i]) ||
                      (tokens[i].isWord(u"ORDER") && i + 1 < queryEnd && tokens[i + 1].isWord(u"BY"));
    if (!ends) return {};
    keysEnd = i;
    return keys;
}

// The arms of a compound query (or the one SELECT), each from its SELECT; empty when an arm is not
// a plain SELECT (a group, WITH). Whether UNION ALL alone joins them.
std::vector<std::span<const Token>> armsOf(std::span<const Token> body, bool& unionAll) {
    std::vector<std::span<const Token>> arms;
    unionAll = true;
    int depth = 0;
    std::size_t armStart = 0;
    for (std::size_t i = 0; i <= body.size(); ++i) {
        const bool ends = i == body.size() || (depth == 0 && isSetOperator(body[i]));
        if (i < body.size()) {
            if (body[i].isSymbol(u"(")) ++depth;
            if (body[i].isSymbol(u")")) --depth;
        }
        if (!ends) continue;
        if (armStart >= body.size() || !body[armStart].isWord(u"SELECT")) return {};
        arms.push_back(body.subspan(armStart, i - armStart));
        if (i == body.size()) break;
        const bool all = i + 1 < body.size() && body[i + 1].isWord(u"ALL");
        unionAll = unionAll && body[i].isWord(u"UNION") && all;
        armStart = i + 1;
        if (all || (armStart < body.size() && body[armStart].isWord(u"DISTINCT"))) ++armStart;
    }
    return arms;
}

} // namespace

const Token* literalOf(std::span<const Token> item) {
    if (item.empty() || !isLiteral(item.front())) return nullptr;
    const std::size_t rest = item.size() - 1;
    if (rest == 0 || (rest == 1 && item[1].isName() && !isLiteral(item[1])) ||
        (rest == 2 && item[1].isWord(u"AS") && item[2].isName()))
        return &item.front();
    return nullptr;
}

std::optional<GroupOverSubquery> groupOverSubquery(std::span<const Token> tokens, std::size_t groupAt) {
    if (groupAt + 1 >= tokens.size() || !tokens[groupAt].isWord(u"GROUP") ||
        !tokens[groupAt + 1].isWord(u"BY"))
        return std::nullopt;
    GroupOverSubquery shape;
    const std::vector<Key> keys = readKeys(tokens, groupAt + 2, shape.keysEnd);
    if (keys.empty()) return std::nullopt;
    std::tie(shape.first, shape.end) = enclosingQuery(tokens, groupAt, groupAt);

    // "FROM (subquery) alias", then WHERE or this GROUP BY.
    std::size_t from = shape.first;
    for (int depth = 0; from < groupAt; ++from) {
        if (tokens[from].isSymbol(u"(")) ++depth;
        if (tokens[from].isSymbol(u")")) --depth;
        if (depth == 0 && tokens[from].isWord(u"FROM")) break;
    }
    shape.open = from + 1;
    if (shape.open >= groupAt || !tokens[shape.open].isSymbol(u"(")) return std::nullopt;
    shape.close = closingParenthesis(tokens, shape.open);
    std::size_t aliasAt = shape.close + 1;
    if (aliasAt < groupAt && tokens[aliasAt].isWord(u"AS")) ++aliasAt;
    if (aliasAt >= groupAt || !tokens[aliasAt].isName() || tokens[aliasAt].isWord(u"WHERE"))
        return std::nullopt;
    const std::size_t afterItem = aliasAt + 1;
    shape.filtered = afterItem != groupAt;
    if (shape.filtered && !tokens[afterItem].isWord(u"WHERE")) return std::nullopt;
    // The server takes HAVING before GROUP BY too, and hierarchical clauses: left as they are.
    const auto unusual = [](const Token& t) {
        return t.isWord(u"HAVING") || t.isWord(u"CONNECT") || t.isWord(u"START") || t.isWord(u"WINDOW");
    };
    if (hasAtTopLevel(tokens.subspan(afterItem, groupAt - afterItem), unusual)) return std::nullopt;
    const QString alias = tokens[aliasAt].name();

    shape.arms = armsOf(tokens.subspan(shape.open + 1, shape.close - shape.open - 1), shape.unionAll);
    if (shape.arms.empty()) return std::nullopt;
    for (const auto arm : shape.arms) {
        shape.items.push_back(selectItems(arm));
        // "*" and "t.*" give columns that the items do not count.
        if (shape.items.back().size() != shape.items.front().size()) return std::nullopt;
        for (const auto item : shape.items.back())
            if (item.empty() || item.back().isSymbol(u"*")) return std::nullopt;
    }
    for (const Key& key : keys) {
        if (!key.qualifier.isEmpty() && key.qualifier != alias) return std::nullopt;
        // The subquery's columns are named by its first arm, and the other arms' by position.
        std::optional<std::size_t> position;
        for (std::size_t i = 0; i < shape.items.front().size(); ++i) {
            if (columnName(shape.items.front()[i]) != key.column) continue;
            if (position) return std::nullopt; // named twice: the engine's choice
            position = i;
        }
        if (!position) return std::nullopt;
        shape.keyItems.push_back(*position);
    }
    return shape;
}

} // namespace server::dialect
