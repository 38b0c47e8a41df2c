#pragma once
#include <QSqlDatabase>

typedef struct pg_conn PGconn;

namespace platform::db {

// The libpq connection under an open connection of Qt's PostgreSQL driver, for what the driver does
// not offer (COPY, cancelling a statement); nullptr for any other connection.
PGconn* postgresHandle(const QSqlDatabase& db);

} // namespace platform::db
