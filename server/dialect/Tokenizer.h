#pragma once
#include "Token.h"
#include <QString>
#include <vector>

namespace server::dialect {

// Splits a statement into tokens. Comments are dropped (they only mark a blank), so nothing inside
// them, a quote or a ":name", can reach the rewriter. Throws ServerError for an unterminated
// literal, quoted identifier or comment, and ORA-00911 for a control character other than tab, CR
// and LF outside a literal, or a NUL inside one (the engine would stop reading the statement there),
// and for a symbol or literal form that is the engine's alone (ORA-00911, ORA-00933, ORA-00936).
std::vector<Token> tokenize(const QString& sql);

} // namespace server::dialect
