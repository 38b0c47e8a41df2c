#pragma once
#include "TokenCursor.h"
#include <QString>
#include <span>

namespace server::dialect {

// "column = DECODE(e, s, column, d)" with e, s and d binds or literals (NVL of them included): the
// reports' way of saying "the column is d, or anything when e is s", as in
// "t.codigo_empresa = decode(:codigo_empresa, 0, t.codigo_empresa, :codigo_empresa)".
// Written as is, the engine calls DECODE for every row and cannot look the column up in an index.
// The same condition as a range whose bounds are constant lets it compute them once per run and
// read only the rows of the column's value from an index that starts with the column.

// Whether the tokens from `ahead` on (past the "=") are such a DECODE of `column` (the left side's
// tokens), ending the comparison's operand.
bool isColumnOrAny(const TokenCursor& cursor, std::size_t ahead, std::span<const Token> column);

// The condition for a number column, given the rewritten e, s and d, as "column >= low AND column
// <= high" with constant bounds; exactly what the comparison gives in three-valued logic: when e matches s
// (DECODE's rules, NULL matching NULL) the column compared with itself (NULL for a NULL column, true
// otherwise), else the column compared with d read as a number (NULL for a NULL d).
QString columnOrAnyRange(const QString& column, const QString& e, const QString& s, const QString& d);

} // namespace server::dialect
