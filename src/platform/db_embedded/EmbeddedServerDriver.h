#pragma once
#include "platform/db/Driver.h"

namespace platform::db {

// The embedded server: a SQLite file made a server session, statements rewritten by the server's
// translator, dates kept in the server's stored DATE form (server/StoredDate.h), errors worded
// "ORA-NNNNN: ...".
// "SERVER NAME" is the database file.
class EmbeddedServerDriver final : public Driver {
public:
    QString qtDriverName() const override { return QStringLiteral("QSQLITE"); }
    void open(QSqlDatabase& db, const ConnectionSettings& settings) override;
    void watchCancel(QSqlDatabase& db, const CancelRequest& request) override;
    QStringList translate(const QSqlDatabase& db, const QString& serverSql) const override;
    QVariant toBindValue(const Variant& value) const override;
    ColumnValue fromColumnValue(const QVariant& value) const override;
    QString errorText(const QSqlError& error) const override;
    // From the engine's declared type of the column, "VARCHAR2(n)"; Qt's driver does not read it.
    int declaredSize(const QSqlQuery& query, int column) const override;
};

} // namespace platform::db
