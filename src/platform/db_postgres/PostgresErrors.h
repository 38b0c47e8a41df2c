#pragma once
#include "platform/db_postgres/PostgresCatalog.h"

#include <QString>

namespace platform::db {

// The server's wording ("ORA-NNNNN: text") of an error PostgreSQL reported: sqlState is the
// SQLSTATE (empty when the connection failed before any statement), message the text as libpq
// gives it ("ERROR:  ...\nLINE 1: ...", possibly ending in "(SQLSTATE)"). A message the server's own
// functions raised in that form already ("ORA-20100: ...", "ORA-01722: ...") is kept as it is; a
// state without a counterpart becomes ORA-00600 naming the state and the message, so nothing is lost.
QString toServerErrorText(const QString& sqlState, const QString& message);
// The same, naming the key of a unique index of the catalog as the server does (ORA-00001).
QString toServerErrorText(const QString& sqlState, const QString& message, const PostgresCatalog& catalog);

} // namespace platform::db
