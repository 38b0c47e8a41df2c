#include "ValuedSubquery.h"
#include "QualifiedName.h"
#include "TokenCursor.h"
#include "server/Catalog.h"

#include <QHash>
#include <QSet>

namespace server::dialect {
namespace {

bool isSetOperator(const Token& token) {
    return token.isWord(u"UNION") || token.isWord(u"INTERSECT") || token.isWord(u"EXCEPT") ||
           token.isWord(u"MINUS");
}

// Words after a FROM item that start a clause or a join, never an alias.
bool isClauseWord(const Token& token) {
    static const QStringView words[] = {u"WHERE",   u"GROUP", u"HAVING", u"ORDER", u"JOIN",   u"LEFT",
                                        u"RIGHT",   u"INNER", u"OUTER",  u"FULL",  u"CROSS",  u"NATURAL",
                                        u"ON",      u"USING", u"UNION",  u"MINUS", u"EXCEPT", u"INTERSECT",
                                        u"CONNECT", u"START", u"WINDOW", u"LIMIT", u"OFFSET", u"FETCH"};
    if (token.kind != TokenKind::Word) return false;
    for (QStringView word : words)
        if (token.text == word) return true;
    return false;
}

// Whether the tokens call a function of the server's schemas or packages (what reads the database;
// the built-ins compute from their arguments alone).
bool callsServerFunction(std::span<const Token> item, const Catalog& catalog) {
    TokenCursor cursor(item);
    while (!cursor.atEnd()) {
        if (!cursor.peek().isName()) {
            cursor.next();
            continue;
        }
        const MappedName name = readQualifiedName(cursor, catalog);
        if (name.role == NameRole::PackageFunction ||
            (name.role == NameRole::SchemaObject && catalog.isFunction(name.text)))
            return true;
    }
    return false;
}

// The alias an item of a select list gives its column ("expression alias", "expression AS alias");
// empty when the item has none.
QString itemAlias(std::span<const Token> item) {
    if (item.size() < 2 || !item.back().isName()) return {};
    const Token& before = item[item.size() - 2];
    if (before.isSymbol(u".")) return {};
    return item.back().name();
}

// The columns of the subquery's select list that call a server function, by their alias; empty when
// the subquery is not a single SELECT or already limits its rows.
QSet<QString> valuedColumns(std::span<const Token> body, const Catalog& catalog) {
    if (body.empty() || !body.front().isWord(u"SELECT")) return {};
    QSet<QString> columns;
    int depth = 0;
    std::size_t itemStart = 1;
    bool inSelectList = true;
    for (std::size_t i = 1; i < body.size(); ++i) {
        const Token& token = body[i];
        if (token.isSymbol(u"(")) ++depth;
        if (token.isSymbol(u")")) --depth;
        if (depth != 0) continue;
        if (isSetOperator(token) || token.isWord(u"LIMIT") || token.isWord(u"OFFSET") ||
            token.isWord(u"FETCH"))
            return {};
        const bool endsItem = token.isSymbol(u",") || token.isWord(u"FROM");
        if (inSelectList && endsItem) {
            const auto item = body.subspan(itemStart, i - itemStart);
            if (const QString alias = itemAlias(item); !alias.isEmpty() && callsServerFunction(item, catalog))
                columns.insert(alias);
            itemStart = i + 1;
            inSelectList = !token.isWord(u"FROM");
        }
    }
    return columns;
}

// Whether the group at `open` is an item of a FROM clause: right after FROM or JOIN, or after a comma
// of a FROM list.
bool isFromItem(std::span<const Token> tokens, std::size_t open) {
    if (open == 0) return false;
    const Token& before = tokens[open - 1];
    if (before.isWord(u"FROM") || before.isWord(u"JOIN")) return true;
    if (!before.isSymbol(u",")) return false;
    int depth = 0;
    for (std::size_t i = open - 1; i-- > 0;) {
        if (tokens[i].isSymbol(u")")) ++depth;
        if (tokens[i].isSymbol(u"(")) --depth;
        if (depth < 0) return false;
        if (depth == 0 && tokens[i].isWord(u"FROM")) return true;
        if (depth == 0 && tokens[i].isWord(u"SELECT")) return false;
    }
    return false;
}

// Whether the FROM item at `open`, whose alias is tokens[aliasAt], is joined with another item of its
// FROM clause: it comes after JOIN or a comma, or a join or a comma follows its alias.
bool isJoined(std::span<const Token> tokens, std::size_t open, std::size_t aliasAt) {
    if (!tokens[open - 1].isWord(u"FROM")) return true;
    if (aliasAt + 1 >= tokens.size()) return false;
    const Token& after = tokens[aliasAt + 1];
    static const QStringView joins[] = {u"JOIN",  u"LEFT", u"RIGHT", u"INNER",
                                        u"OUTER", u"FULL", u"CROSS", u"NATURAL"};
    if (after.isSymbol(u",")) return true;
    for (QStringView word : joins)
        if (after.isWord(word)) return true;
    return false;
}

// The first and one-past-last token of the query level around the group at open .. close: up to the
// group that encloses it, or the set operator that ends its arm.
std::pair<std::size_t, std::size_t> enclosingQuery(std::span<const Token> tokens, std::size_t open,
                                                   std::size_t close) {
    std::size_t first = 0;
    int depth = 0;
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

} // namespace

bool isValuedSubquery(std::span<const Token> tokens, std::size_t open, std::size_t close,
                      const Catalog& catalog) {
    // The cheap test first: every group of a statement comes here.
    if (close <= open + 1 || close >= tokens.size() || !tokens[open + 1].isWord(u"SELECT") ||
        !isFromItem(tokens, open))
        return false;
    const QSet<QString> columns = valuedColumns(tokens.subspan(open + 1, close - open - 1), catalog);
    if (columns.isEmpty()) return false;
    std::size_t aliasAt = close + 1;
    if (aliasAt < tokens.size() && tokens[aliasAt].isWord(u"AS")) ++aliasAt;
    if (aliasAt >= tokens.size() || !tokens[aliasAt].isName() || isClauseWord(tokens[aliasAt])) return false;
    const QString alias = tokens[aliasAt].name();

    const bool joined = isJoined(tokens, open, aliasAt);
    const auto [first, end] = enclosingQuery(tokens, open, close);
    QHash<QString, int> uses;
    for (std::size_t i = first; i + 2 < end; ++i) {
        if (i >= open && i <= close) continue;
        if (tokens[i].isName() && tokens[i].name() == alias && tokens[i + 1].isSymbol(u".") &&
            tokens[i + 2].isName() && columns.contains(tokens[i + 2].name()) &&
            ++uses[tokens[i + 2].name()] > (joined ? 0 : 1))
            return true;
    }
    return false;
}

} // namespace server::dialect
