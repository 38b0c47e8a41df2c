/*
 * Builds a map from qualifiers to mapped table names by scanning a statement for the words that
 * open table lists. Column kinds are then looked up in the catalog, either through a qualifier or
 * by asking every distinct table in scope.
 */
#include "TableScope.h"
#include "QualifiedName.h"
#include "TokenCursor.h"
#include <QSet>

namespace server::dialect {
namespace {

bool startsTableList(const Token& token) {
    return token.isWord(u"FROM") || token.isWord(u"JOIN") || token.isWord(u"UPDATE") || token.isWord(u"INTO");
}

} // namespace

bool endsTableReference(const Token& token) {
    static const QSet<QString> words = {
        "WHERE",     "JOIN",    "ON",     "LEFT",    "RIGHT",  "INNER", "OUTER", "FULL",   "CROSS",
        "GROUP",     "ORDER",   "UNION",  "MINUS",   "EXCEPT", "SET",   "USING", "HAVING", "VALUES",
        "INTERSECT", "NATURAL", "SELECT", "CONNECT", "START",  "FOR",   "WITH",  "FETCH"};
    // Any non-word token ends the reference. The caller checks for a quoted identifier first, so
    // "t" "X" still gives the alias X.
    return token.kind != TokenKind::Word || words.contains(token.text);
}

TableScope::TableScope(std::span<const Token> statement, const Catalog& catalog) : catalog_(catalog) {
    // readTableList advances i past the list it reads, so the scan resumes after it.
    for (std::size_t i = 0; i < statement.size();) {
        const Token& token = statement[i++];
        // "DELETE t WHERE ...": the server lets FROM out, and a FROM that is there starts the list itself.
        const bool deleteWithoutFrom =
            token.isWord(u"DELETE") && i < statement.size() && !statement[i].isWord(u"FROM");
        // Only a FROM list is comma-separated. After JOIN, UPDATE, INTO or DELETE one table is
        // read.
        if (startsTableList(token) || deleteWithoutFrom) readTableList(statement, i, token.isWord(u"FROM"));
    }
}

void TableScope::readTableList(std::span<const Token> tokens, std::size_t& i, bool commaSeparated) {
    for (;;) {
        // A "(" here is an inline view. It gets no entry, and its columns stay Unknown.
        if (i >= tokens.size() || !tokens[i].isName()) return; // an inline view or nothing
        TokenCursor cursor(tokens.subspan(i));
        const MappedName table = readQualifiedName(cursor, catalog_);
        // position() counts from the subspan's start, which is i.
        i += cursor.position();
        // The mapped name answers to itself, so "VANTO__T.C" resolves too.
        tables_.insert(table.text.toUpper(), table.text.toUpper());
        if (i < tokens.size() && tokens[i].isWord(u"AS")) ++i;
        if (i < tokens.size() &&
            (tokens[i].kind == TokenKind::QuotedIdentifier || !endsTableReference(tokens[i])))
            tables_.insert(tokens[i++].name().toUpper(), table.text.toUpper());
        else if (table.role == NameRole::SchemaObject)
            // Without an alias a schema's table answers to its own name ("from vanto.t where t.c = 1").
            tables_.insert(tokens[i - 1].name().toUpper(), table.text.toUpper());
        // Each comma of a FROM list starts another table reference.
        if (!commaSeparated || i >= tokens.size() || !tokens[i].isSymbol(u",")) return;
        ++i;
    }
}

Catalog::ColumnKind TableScope::columnKind(std::span<const Token> name) const {
    // "q . c": the qualifier must be a key of the map, or the kind is Unknown.
    if (name.size() == 3 && name[1].isSymbol(u".")) {
        const auto table = tables_.constFind(name[0].name().toUpper());
        if (table == tables_.constEnd()) return Catalog::ColumnKind::Unknown;
        return catalog_.columnKind(*table, name[2].name());
    }
    if (name.size() != 1) return Catalog::ColumnKind::Unknown;
    // An unqualified column: every table in scope that has it must agree on its kind.
    Catalog::ColumnKind found = Catalog::ColumnKind::Unknown;
    // A table reached by both its name and its alias is asked only once. For example, a Number in
    // one table and Text in another gives Unknown.
    QSet<QString> seen;
    for (const QString& table : tables_) {
        if (seen.contains(table)) continue;
        seen.insert(table);
        const Catalog::ColumnKind kind = catalog_.columnKind(table, name[0].name());
        if (kind == Catalog::ColumnKind::Unknown) continue;
        if (found != Catalog::ColumnKind::Unknown && found != kind) return Catalog::ColumnKind::Unknown;
        found = kind;
    }
    return found;
}

bool TableScope::namesColumnIgnoringCase(std::span<const Token> name) const {
    // The column is uppercased before each lookup, so "data" finds the column DATA.
    const QString column = name.back().name().toUpper();
    if (name.size() == 3 && name[1].isSymbol(u".")) {
        const auto table = tables_.constFind(name[0].name().toUpper());
        return table != tables_.constEnd() &&
               catalog_.columnKind(*table, column) != Catalog::ColumnKind::Unknown;
    }
    if (name.size() != 1) return false;
    // An unqualified name counts as soon as any table in scope has the column.
    for (const QString& table : tables_) {
        if (catalog_.columnKind(table, column) != Catalog::ColumnKind::Unknown) return true;
    }
    return false;
}

} // namespace server::dialect
