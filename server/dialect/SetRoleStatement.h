#pragma once
#include "Token.h"
#include <QString>
#include <span>

namespace server::dialect {

// "SET ROLE name IDENTIFIED BY password" -> "SELECT ORA_SET_ROLE('NAME', 'password')";
// "SET ROLE NONE" -> "SELECT ORA_SET_ROLE(NULL, NULL)". The name and the password are read as
// the server reads identifiers and emitted as escaped literals, so no password can change the
// statement.
QString rewriteSetRole(std::span<const Token> statement);

} // namespace server::dialect
