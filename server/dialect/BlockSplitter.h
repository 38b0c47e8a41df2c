#pragma once
#include "Token.h"
#include <span>
#include <vector>

namespace server::dialect {

// The statements of an anonymous block "BEGIN a; b; END;" (the last ";" optional), in order,
// without their ";". Throws ORA-06550 when the block does not end with END or holds an empty
// statement.
std::vector<std::span<const Token>> blockStatements(std::span<const Token> block);

} // namespace server::dialect
