#include "EngineSyntax.h"
#include "DialectErrors.h"
#include "server/ServerError.h"
#include <QSet>

namespace server::dialect {
namespace {

bool isOneOf(const Token& token, std::initializer_list<QStringView> words) {
    for (QStringView word : words)
        if (token.isWord(word)) return true;
    return false;
}

void checkFirstWord(std::span<const Token> statement) {
    const Token& first = statement.front();
    if (!isOneOf(first, {u"SELECT", u"WITH", u"INSERT", u"UPDATE", u"DELETE", u"MERGE", u"SET", u"COMMIT",
                         u"ROLLBACK", u"SAVEPOINT"}))
        throw ServerError(errors::kInvalidStatement);
    const Token& second = statement.size() > 1 ? statement[1] : Token{};
    // INSERT OR REPLACE / IGNORE, UPDATE OR ...: the engine's ways past a constraint.
    if (first.isWord(u"INSERT") && !second.isWord(u"INTO")) throw ServerError(errors::kMissingInto);
    if (first.isWord(u"UPDATE") && second.isWord(u"OR")) throw ServerError(errors::kInvalidTableName);
}

// "WITH q AS (...) DELETE ...": the server's WITH starts a query only.
void checkWithStartsQuery(std::span<const Token> statement) {
    if (!statement.front().isWord(u"WITH")) return;
    int depth = 0;
    for (const Token& token : statement) {
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && isOneOf(token, {u"INSERT", u"UPDATE", u"DELETE", u"REPLACE"}))
            throw ServerError(errors::kMissingSelect);
    }
}

// Words the engine reads as keywords and the server does not. GLOB, REGEXP and MATCH are also the
// engine's functions: a call of one is left to the rewriter, which knows no such function (ORA-00904).
bool isEngineKeyword(const Token& token, const Token& next) {
    static const QSet<QString> words = {"LIMIT",   "OFFSET",  "RETURNING", "COLLATE", "ISNULL",
                                        "NOTNULL", "INDEXED", "WINDOW",    "CONFLICT"};
    static const QSet<QString> operators = {"GLOB", "REGEXP", "MATCH"};
    if (token.kind != TokenKind::Word) return false;
    return words.contains(token.text) || (operators.contains(token.text) && !next.isSymbol(u"("));
}

} // namespace

void refuseEngineWords(std::span<const Token> statement) {
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const Token& token = statement[i];
        const Token& next = i + 1 < statement.size() ? statement[i + 1] : Token{};
        if (isEngineKeyword(token, next)) throw ServerError(errors::kNotProperlyEnded);
        // FILTER (WHERE ...) after an aggregate.
        if (token.isWord(u"FILTER") && next.isSymbol(u"(") && i + 2 < statement.size() &&
            statement[i + 2].isWord(u"WHERE"))
            throw ServerError(errors::kNotProperlyEnded);
        // The engine compares with IS and IS DISTINCT FROM; the server's IS is IS [NOT] NULL.
        if (token.isWord(u"IS")) {
            const Token& after = next.isWord(u"NOT") && i + 2 < statement.size() ? statement[i + 2] : next;
            if (!after.isWord(u"NULL")) throw ServerError(errors::kMissingNull);
        }
        // "x NOT NULL" is the engine's IS NOT NULL.
        if (token.isWord(u"NOT") && next.isWord(u"NULL") && !(i > 0 && statement[i - 1].isWord(u"IS")))
            throw ServerError(errors::kNotProperlyEnded);
    }
}

void refuseEngineSyntax(std::span<const Token> statement) {
    if (statement.empty()) return;
    checkFirstWord(statement);
    checkWithStartsQuery(statement);
    refuseEngineWords(statement);
}

} // namespace server::dialect
