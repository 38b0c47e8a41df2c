#pragma once
// What a session's own statements may touch. The server's code (Session::InternalAccess) is not
// bound by it. Everything not listed here is refused, whatever SQLite happens to offer.
#include <QStringView>

namespace server::access {

// SQLite's own functions that are also the server's and so part of the dialect: the aggregates
// and window functions besides SUM (which the server registers itself), COALESCE and NULLIF.
bool isEngineFunctionOffered(QStringView name);

// A table of the server's schemas ("VANTO_FIN__TITULO_RECEBER", the session's private tables),
// which a session may read and change once its role is enabled. The account tables, SQLite's own
// tables and its virtual tables (pragma_table_info, json_each, ...) are none of them.
bool isServerTable(QStringView table);
// DUAL and VANTO.DUAL: readable before the role is enabled, never changed.
bool isDual(QStringView table);

// A name no statement of a session may mention: the account tables and SQLite's own and virtual
// tables. Refused with ORA-01031 before the engine sees the statement.
bool isRestrictedName(QStringView name);

inline constexpr const char* kInsufficientPrivileges = "ORA-01031: insufficient privileges";

} // namespace server::access
