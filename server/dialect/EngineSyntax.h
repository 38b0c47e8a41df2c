#pragma once
#include "Token.h"
#include <span>

namespace server::dialect {

// Refuses a statement that uses the engine's own syntax, which the server's dialect does not have:
// statements of its own (REPLACE, EXPLAIN, RELEASE, END), INSERT OR ..., UPDATE OR ..., DML after
// WITH, and the words LIMIT, OFFSET, RETURNING, COLLATE, GLOB, REGEXP, MATCH, ISNULL, NOTNULL,
// INDEXED, ON CONFLICT, FILTER (WHERE ...), "x IS y" and "x NOT NULL". Worded as the server words
// such a statement (ORA-00900, ORA-00925, ORA-00928, ORA-00933, ORA-00908, ORA-00904).
void refuseEngineSyntax(std::span<const Token> statement);
// The words alone, for a procedure call of a block.
void refuseEngineWords(std::span<const Token> statement);

} // namespace server::dialect
