#pragma once
#include "platform/db/Driver.h"
#include "platform/db_postgres/PostgresCatalog.h"

namespace platform::db {

// A PostgreSQL database made to answer the server's dialect: statements translated by
// PostgresTranslator, the rest of the rules kept by the objects of server/postgres, errors worded
// "ORA-NNNNN: ...". "SERVER NAME" is a postgresql:// name (PostgresServerName).
//
// The password is, in this order, the connection's PASSWORD (the settings), the environment's
// VANTO_PASSWORD, or else none, so that libpq reads the user's PGPASSFILE (~/.pgpass); a server
// name that carries one is refused.
class PostgresDriver final : public Driver {
public:
    QString qtDriverName() const override { return QStringLiteral("QPSQL"); }
    void open(QSqlDatabase& db, const ConnectionSettings& settings) override;
    // Not wired to the server's cancel yet: a statement on PostgreSQL runs to its end.
    void watchCancel(QSqlDatabase&, const CancelRequest&) override {}
    QStringList translate(const QSqlDatabase& db, const QString& serverSql) const override;
    QVariant toBindValue(const Variant& value) const override;
    ColumnValue fromColumnValue(const QVariant& value) const override;
    QString errorText(const QSqlError& error) const override;

    // The password a connection logs in with (see above); empty leaves it to libpq.
    static QString passwordFor(const ConnectionSettings& settings);

private:
    void prepareSession(QSqlDatabase& db);

    PostgresCatalog m_catalog;
};

} // namespace platform::db
