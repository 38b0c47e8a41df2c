/*
 * Collects the fixed ORA- and PLS- messages, plus two builders for messages that name a token, so
 * that each check in the dialect reports an error in the server's wording.
 */
#pragma once
#include <QString>

namespace server::dialect::errors {

// The server's own wording for what the rewriter detects before SQLite sees the statement.
inline constexpr const char* kUnterminatedString = "ORA-01756: quoted string not properly terminated";
inline constexpr const char* kUnterminatedQuotedIdentifier = "ORA-01740: missing double quote in identifier";
inline constexpr const char* kZeroLengthIdentifier = "ORA-01741: illegal zero-length identifier";
inline constexpr const char* kUnterminatedComment = "ORA-01742: comment not properly terminated";
inline constexpr const char* kMissingRightParenthesis = "ORA-00907: missing right parenthesis";
// Also raised for an empty CAST value or ORDER BY term, and for an operand missing after an
// operator.
inline constexpr const char* kMissingExpression = "ORA-00936: missing expression";
inline constexpr const char* kMissingKeyword = "ORA-00905: missing keyword";
inline constexpr const char* kTableDoesNotExist = "ORA-00942: table or view does not exist";
inline constexpr const char* kInvalidCharacter = "ORA-00911: invalid character";
inline constexpr const char* kInvalidStatement = "ORA-00900: invalid SQL statement";
inline constexpr const char* kNotProperlyEnded = "ORA-00933: SQL command not properly ended";
inline constexpr const char* kMissingInto = "ORA-00925: missing INTO keyword";
inline constexpr const char* kInvalidTableName = "ORA-00903: invalid table name";
inline constexpr const char* kMissingSelect = "ORA-00928: missing SELECT keyword";
inline constexpr const char* kMissingNull = "ORA-00908: missing NULL keyword";
inline constexpr const char* kMissingLeftParenthesis = "ORA-00906: missing left parenthesis";
inline constexpr const char* kMissingEqualSign = "ORA-00927: missing equal sign";
inline constexpr const char* kSetNeedsSubquery = "ORA-01767: UPDATE ... SET expression must be a subquery";
inline constexpr const char* kMissingRolePassword = "ORA-01979: missing or invalid password for role";
inline constexpr const char* kNestedTooDeeply =
    "ORA-00939: too many arguments for function: expressions nest at most 255 levels";

// A name that is no column, table or function here, as the server words it: "FOO": invalid identifier.
inline QString invalidIdentifier(const QString& name) {
    // The name is inserted as given, so the caller decides its case: checkQuotedSpelling passes
    // the quoted spelling, and checkCallable passes the name before upper-casing.
    return QString("ORA-00904: \"%1\": invalid identifier").arg(name);
}

// An anonymous block that does not parse, worded by the symbol where parsing stopped.
inline QString blockSyntaxError(const QString& symbol) {
    return QString("ORA-06550: line 1, column 1:\nPLS-00103: Encountered the symbol \"%1\"").arg(symbol);
}
// Computed once during static initialization. blockStatements throws it when no closing END is
// found: "BEGIN a;" leaves an empty rest, which is not END.
inline const QString kBlockWithoutEnd = blockSyntaxError("end-of-file");
// This is for a SELECT inside a block that has no INTO; unlike blockSyntaxError, it names no
// symbol.
inline const QString kSelectWithoutInto = QStringLiteral(
    "ORA-06550: line 1, column 1:\nPLS-00428: an INTO clause is expected in this SELECT statement");

} // namespace server::dialect::errors
