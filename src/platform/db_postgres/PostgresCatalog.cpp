#include "platform/db_postgres/PostgresCatalog.h"

#include "platform/db/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

namespace {

// Each row: kind ('S' schema, 'T' table or view, 'F' function without arguments, 'P' any other
// function), schema, name.
const char* const kCatalogQuery = R"(
SELECT 'S', n.nspname, NULL FROM pg_catalog.pg_namespace n WHERE n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
UNION ALL
SELECT 'T', n.nspname, c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind IN ('r', 'v', 'p', 'm', 'f') AND n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
UNION ALL
SELECT CASE WHEN p.pronargs = 0 THEN 'F' ELSE 'P' END, n.nspname, p.proname
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
)";

} // namespace

PostgresCatalog PostgresCatalog::read(const QSqlDatabase& db) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(kCatalogQuery)))
        throw DatabaseError(QStringLiteral("ORA-00604: error occurred at recursive SQL level 1 (%1)")
                                .arg(query.lastError().databaseText()));
    PostgresCatalog catalog;
    while (query.next()) {
        const QString kind = query.value(0).toString();
        const QString schema = query.value(1).toString();
        if (kind == u"S")
            catalog.addSchema(schema);
        else if (kind == u"T")
            catalog.addTable(schema, query.value(2).toString());
        else if (kind == u"F")
            catalog.addFunctionWithoutArguments(schema, query.value(2).toString());
        else
            catalog.addFunction(schema, query.value(2).toString());
    }
    return catalog;
}

} // namespace platform::db
