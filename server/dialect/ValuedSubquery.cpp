#include "ValuedSubquery.h"
#include "QualifiedName.h"
#include "QueryShape.h"
#include "TokenCursor.h"
#include "server/Catalog.h"

#include <QHash>
#include <QSet>

namespace server::dialect {
namespace {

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

// The columns of the subquery's select list that call a server function, by their alias; empty when
// the subquery is not a single SELECT or already limits its rows.
QSet<QString> valuedColumns(std::span<const Token> body, const Catalog& catalog) {
    if (hasAtTopLevel(body, [](const Token& t) { return isSetOperator(t) || limitsRows(t); })) return {};
    QSet<QString> columns;
    for (const auto item : selectItems(body))
        if (const QString alias = itemAlias(item); !alias.isEmpty() && callsServerFunction(item, catalog))
            columns.insert(alias);
    return columns;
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
