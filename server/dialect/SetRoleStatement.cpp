/*
 * Turns SET ROLE into a SELECT of ORA_SET_ROLE. It reads the role and an optional IDENTIFIED BY
 * password, and rejects any trailing tokens.
 */
#include "SetRoleStatement.h"
#include "DialectErrors.h"
#include "TokenCursor.h"
#include "server/ServerError.h"

namespace server::dialect {
namespace {

QString sqlLiteral(const QString& text) {
    QString escaped = text;
    // Each quote is doubled, so O'X becomes 'O''X'.
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QString setRole(const QString& role, const QString& password) {
    return QStringLiteral("SELECT ORA_SET_ROLE(") + role + ", " + password + u')';
}

} // namespace

QString rewriteSetRole(std::span<const Token> statement) {
    TokenCursor cursor(statement);
    cursor.next(); // SET
    cursor.next(); // ROLE
    // NONE means no role only as the last token. Anything after it makes NONE a role name.
    if (cursor.peek().isWord(u"NONE") && cursor.peek(1).kind == TokenKind::End)
        return setRole("NULL", "NULL");
    if (!cursor.peek().isName()) throw ServerError(errors::kMissingKeyword);
    const QString role = sqlLiteral(cursor.next().name());
    QString password = "NULL";
    // Without IDENTIFIED the password argument is the SQL NULL.
    if (cursor.acceptWord(u"IDENTIFIED")) {
        if (!cursor.acceptWord(u"BY") || !cursor.peek().isName())
            throw ServerError(errors::kMissingRolePassword);
        password = sqlLiteral(cursor.next().name());
    }
    // Anything left after the name or password ends the statement improperly.
    if (!cursor.atEnd()) throw ServerError(errors::kNotProperlyEnded);
    return setRole(role, password);
}

} // namespace server::dialect
