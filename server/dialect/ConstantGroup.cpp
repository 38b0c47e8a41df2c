#include "ConstantGroup.h"
#include "QueryShape.h"

#include <QStringList>
#include <optional>

namespace server::dialect {
namespace {

bool isLiteral(const Token& token) {
    return token.kind == TokenKind::String || token.kind == TokenKind::Number || token.isWord(u"NULL");
}

// The literal an item of a select list consists of ("0", "'ESTOQUE' descricao", "null AS conta").
const Token* literalOf(std::span<const Token> item) {
    if (item.empty() || !isLiteral(item.front())) return nullptr;
    const std::size_t rest = item.size() - 1;
    if (rest == 0 || (rest == 1 && item[1].isName() && !isLiteral(item[1])) ||
        (rest == 2 && item[1].isWord(u"AS") && item[2].isName()))
        return &item.front();
    return nullptr;
}

// The name of the column an item gives the subquery: its alias, or the column it names.
QString columnName(std::span<const Token> item) {
    if (const QString alias = itemAlias(item); !alias.isEmpty()) return alias;
    if (!item.empty() && item.back().isName() && !isLiteral(item.back()) &&
        (item.size() == 1 || (item.size() == 3 && item[1].isSymbol(u".") && item[0].isName())))
        return item.back().name();
    return {};
}

// The keys after "GROUP BY" as column names, each with the qualifier it has (empty for none), and
// the position past them; nullopt unless the keys are names and nothing but the end of the query
// follows them.
struct Keys {
    QStringList qualifiers;
    QStringList columns;
    std::size_t end = 0;
};
std::optional<Keys> readKeys(std::span<const Token> tokens, std::size_t first, std::size_t queryEnd) {
    Keys keys;
    std::size_t i = first;
    for (;;) {
        if (i >= queryEnd || !tokens[i].isName()) return std::nullopt;
        if (i + 2 < queryEnd && tokens[i + 1].isSymbol(u".") && tokens[i + 2].isName()) {
            keys.qualifiers << tokens[i].name();
            keys.columns << tokens[i + 2].name();
            i += 3;
        } else {
            keys.qualifiers << QString();
            keys.columns << tokens[i].name();
            i += 1;
        }
        if (i < queryEnd && tokens[i].isSymbol(u",")) {
            ++i;
            continue;
        }
        break;
    }
    // ORDER BY may follow; HAVING, a grouping set or anything else keeps the clause as it is.
    if (i < queryEnd && !(tokens[i].isWord(u"ORDER") && i + 1 < queryEnd && tokens[i + 1].isWord(u"BY")))
        return std::nullopt;
    keys.end = i;
    return keys;
}

// The arms of a compound query (or the one SELECT), each from its SELECT; empty when an arm is not
// a plain SELECT (a group, WITH).
std::vector<std::span<const Token>> armsOf(std::span<const Token> body) {
    std::vector<std::span<const Token>> arms;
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
        // UNION ALL: the arm starts past ALL.
        armStart = i + 1;
        if (armStart < body.size() && (body[armStart].isWord(u"ALL") || body[armStart].isWord(u"DISTINCT")))
            ++armStart;
    }
    return arms;
}

} // namespace

std::size_t constantGroupEnd(std::span<const Token> tokens, std::size_t groupAt) {
    if (groupAt + 1 >= tokens.size() || !tokens[groupAt].isWord(u"GROUP") ||
        !tokens[groupAt + 1].isWord(u"BY"))
        return 0;
    const auto [first, end] = enclosingQuery(tokens, groupAt, groupAt);
    const auto keys = readKeys(tokens, groupAt + 2, end);
    if (!keys) return 0;

    // The query's only FROM item: "FROM (subquery) alias", then WHERE or this GROUP BY.
    std::size_t from = first;
    for (int depth = 0; from < groupAt; ++from) {
        if (tokens[from].isSymbol(u"(")) ++depth;
        if (tokens[from].isSymbol(u")")) --depth;
        if (depth == 0 && tokens[from].isWord(u"FROM")) break;
    }
    const std::size_t open = from + 1;
    if (open >= groupAt || !tokens[open].isSymbol(u"(")) return 0;
    const std::size_t close = closingParenthesis(tokens, open);
    std::size_t aliasAt = close + 1;
    if (aliasAt < groupAt && tokens[aliasAt].isWord(u"AS")) ++aliasAt;
    if (aliasAt >= groupAt || !tokens[aliasAt].isName() || tokens[aliasAt].isWord(u"WHERE")) return 0;
    const std::size_t afterItem = aliasAt + 1;
    if (afterItem != groupAt && !tokens[afterItem].isWord(u"WHERE")) return 0;
    // The server takes HAVING before GROUP BY too, and hierarchical clauses: left as they are.
    int depth = 0;
    for (std::size_t i = afterItem; i < groupAt; ++i) {
        if (tokens[i].isSymbol(u"(")) ++depth;
        if (tokens[i].isSymbol(u")")) --depth;
        if (depth == 0 && (tokens[i].isWord(u"HAVING") || tokens[i].isWord(u"CONNECT") ||
                           tokens[i].isWord(u"START") || tokens[i].isWord(u"WINDOW")))
            return 0;
    }
    const QString alias = tokens[aliasAt].name();

    const auto arms = armsOf(tokens.subspan(open + 1, close - open - 1));
    if (arms.empty()) return 0;
    std::vector<std::vector<std::span<const Token>>> items;
    for (const auto arm : arms) {
        items.push_back(selectItems(arm));
        // "*" and "t.*" give columns that the items do not count.
        for (const auto item : items.back())
            if (item.empty() || item.back().isSymbol(u"*")) return 0;
    }
    for (qsizetype k = 0; k < keys->columns.size(); ++k) {
        if (!keys->qualifiers[k].isEmpty() && keys->qualifiers[k] != alias) return 0;
        // The subquery's columns are named by its first arm, and the other arms' by position.
        std::optional<std::size_t> position;
        for (std::size_t i = 0; i < items.front().size(); ++i) {
            if (columnName(items.front()[i]) != keys->columns[k]) continue;
            if (position) return 0; // named twice: the engine's choice
            position = i;
        }
        if (!position) return 0;
        const Token* literal = nullptr;
        for (const auto& armItems : items) {
            if (armItems.size() != items.front().size()) return 0;
            const Token* own = literalOf(armItems[*position]);
            if (!own || (literal && (own->kind != literal->kind || own->text != literal->text))) return 0;
            literal = own;
        }
    }
    return keys->end;
}

} // namespace server::dialect
