#pragma once
#include "platform/db_postgres/PostgresCatalog.h"

#include "server/Catalog.h"

namespace platform::db {

// The PostgreSQL catalog as the dialect's own readers of a statement (server/dialect) ask for it:
// names mapped the embedded server's way, schema and package joined by "__"
// ("VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO" is the function
// "VANTO_FIN"."PKG_TITULO_RECEBER__VALOR_ATUALIZADO"). It answers what the statement's text needs:
// schemas, functions and the kinds of the tables' columns.
class PostgresDialectCatalog final : public server::Catalog {
public:
    explicit PostgresDialectCatalog(const PostgresCatalog& catalog) : m_catalog(catalog) {}

    bool isSchema(const QString& upperName) const override { return m_catalog.isSchema(upperName); }
    bool isFunction(const QString& mappedName) const override;
    ColumnKind columnKind(const QString& mappedTable, const QString& upperColumn) const override;
    bool serverTablesGranted() const override { return true; }

private:
    const PostgresCatalog& m_catalog;
};

} // namespace platform::db
