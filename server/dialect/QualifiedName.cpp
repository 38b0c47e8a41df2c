/*
 * Reads a dotted name chain and maps it. A single word becomes a pseudo-column call unless "("
 * follows it, and a chain that starts with a catalog schema is joined with "__".
 */
#include "QualifiedName.h"
#include "server/Catalog.h"
#include <QStringList>

namespace server::dialect {
namespace {

MappedName pseudoColumn(const Token& name) {
    if (name.isWord(u"SYSDATE")) return {"ORA_SYSDATE()", NameRole::PseudoColumn};
    if (name.isWord(u"USER")) return {"ORA_USER()", NameRole::PseudoColumn};
    return {name.text, NameRole::Plain};
}

} // namespace

MappedName readQualifiedName(TokenCursor& cursor, const Catalog& catalog) {
    const std::size_t start = cursor.position();
    cursor.next();
    // Each pass takes a "." and the name or "*" after it; reading stops after "*".
    while (cursor.peek().isSymbol(u".") && (cursor.peek(1).isName() || cursor.peek(1).isSymbol(u"*"))) {
        cursor.next();
        if (cursor.next().isSymbol(u"*")) break;
    }
    const auto tokens = cursor.since(start);
    // Names and dots alternate, so a.b.c is 5 tokens and (5 + 1) / 2 gives 3 parts.
    const std::size_t partCount = (tokens.size() + 1) / 2;
    const Token& first = tokens.front();

    // A lone word before "(" is a call, so "USER(" stays plain.
    if (partCount == 1)
        return cursor.peek().isSymbol(u"(") ? MappedName{first.text, NameRole::Plain} : pseudoColumn(first);

    // A quoted first part or a "*" ending keeps the chain unmapped.
    const bool schemaQualified = first.kind == TokenKind::Word && partCount <= 3 &&
                                 !tokens.back().isSymbol(u"*") && catalog.isSchema(first.text);
    QStringList parts;
    for (std::size_t i = 0; i < tokens.size(); i += 2)
        parts << (schemaQualified ? tokens[i].name() : tokens[i].text);
    if (!schemaQualified) return {parts.join(u'.'), NameRole::Plain};
    return {parts.join("__"), partCount == 3 ? NameRole::PackageFunction : NameRole::SchemaObject};
}

} // namespace server::dialect
