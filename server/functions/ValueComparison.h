#pragma once
#include "Arguments.h"

namespace server::functions {

// The kind two non-NULL values are compared as: a number meets text as numbers, a date meets text
// as dates (the text read with the session's settings), text meets text byte by byte.
ValueKind comparisonKind(ValueKind x, ValueKind y);
// -1, 0 or 1 for arguments i and j (both non-NULL) compared as `kind`. Throws ServerError when a
// value cannot be read as that kind (ORA-01722, ORA-01843, ORA-00932).
int compareAs(ValueKind kind, const Arguments& a, int i, int j);

} // namespace server::functions
