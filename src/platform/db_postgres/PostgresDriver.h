#pragma once
#include "platform/db/Driver.h"
#include "platform/db_postgres/PostgresCancelWatch.h"
#include "platform/db_postgres/PostgresCatalog.h"

#include <memory>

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
    // Asks the server to cancel the running statement (PostgresCancelWatch).
    void watchCancel(QSqlDatabase& db, const CancelRequest& request) override;
    // With a hook to run while it works, the statement waits on the server from a thread of its own
    // while the calling thread runs the hook: libpq gives no callback during a statement.
    bool execute(QSqlQuery& query, const CancelRequest& request) override;
    QStringList translate(const QSqlDatabase& db, const QString& serverSql) const override;
    // A block runs in a transaction of its own, each statement after a savepoint. When a statement
    // fails, the block is rolled back, but the package state it changed is not (as on the server):
    // it is read back to the savepoint before the failed statement and given back after the rollback.
    void beginBlock(QSqlDatabase& db) override;
    void beforeBlockStatement(QSqlDatabase& db) override;
    void endBlock(QSqlDatabase& db, bool succeeded) override;
    QVariant toBindValue(const Variant& value) const override;
    // A number or a date is cast to numeric or timestamp where it stands: PostgreSQL types a mark
    // when the statement is prepared, from where it stands (a bind alone in a select list would be
    // text); a text or a NULL stays untyped, as the dialect's literals.
    QString bindMark(const Variant& value) const override;
    ColumnValue fromColumnValue(const QVariant& value) const override;
    QString errorText(const QSqlError& error) const override;

    // The password a connection logs in with (see above); empty leaves it to libpq.
    static QString passwordFor(const ConnectionSettings& settings);

private:
    void prepareSession(QSqlDatabase& db);
    // This build's statements need the objects of its own installer: a database whose objects
    // another build installed is refused (postgresObjectsOfAnotherBuild).
    void checkInstalledObjects(QSqlDatabase& db) const;

    PostgresCatalog m_catalog;
    std::unique_ptr<PostgresCancelWatch> m_cancelWatch;
};

} // namespace platform::db
