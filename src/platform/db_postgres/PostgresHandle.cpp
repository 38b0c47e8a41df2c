#include "platform/db_postgres/PostgresHandle.h"

#include <QSqlDriver>
#include <QVariant>

namespace platform::db {

PGconn* postgresHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the type by the libpq typedef or by the struct behind it, depending on the build.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

} // namespace platform::db
