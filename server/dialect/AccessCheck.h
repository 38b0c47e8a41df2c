#pragma once
#include "Token.h"
#include <span>

namespace server {
class Catalog;
}

namespace server::dialect {

// Refuses, with ORA-01031, a statement of a session that is DDL or another engine command
// (PRAGMA, ATTACH, ...) or that names the account tables or SQLite's own or virtual tables; and,
// with ORA-00942 as the server does, one that names a server table before the session's role is
// enabled. The session's access check refuses the same at the engine; this gives the server's
// wording first.
void checkAccess(std::span<const Token> statement, const Catalog& catalog);

} // namespace server::dialect
