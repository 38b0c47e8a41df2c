#pragma once
#include "Token.h"
#include <span>

namespace server::dialect {

// Refuses, with ORA-01031, a statement of a session that is DDL or another engine command
// (PRAGMA, ATTACH, ...) or that names the account tables or SQLite's own or virtual tables. The
// session's access check refuses the same at the engine; this gives the server's wording first.
void checkAccess(std::span<const Token> statement);

} // namespace server::dialect
