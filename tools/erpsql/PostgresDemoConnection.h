#pragma once
#include "server/demo/DemoConnection.h"

#include <QSqlDatabase>
#include <memory>
#include <vector>

namespace erpsql {

// The demo generator's rows into a PostgreSQL database with the server's objects, as its owner,
// inside the installer's transaction (which begins and ends it). Rows are gathered per table and
// written with COPY in large batches; commit() writes what is left and updates the planner's
// statistics, so that the first reports on a fresh database do not plan on empty tables.
class PostgresDemoConnection final : public server::demo::DemoConnection {
public:
    PostgresDemoConnection(QSqlDatabase& db, const QStringList& users);
    ~PostgresDemoConnection() override;

    std::unique_ptr<server::demo::DemoTable> openTable(const QString& table,
                                                       const QStringList& columns) override;
    QStringList users() override { return m_users; }
    void begin() override {}
    void commit() override;
    void rollback() noexcept override {}

    struct Batch;

private:
    friend class PostgresDemoTable;
    void write(Batch& batch);

    QSqlDatabase& m_db;
    QStringList m_users;
    std::vector<std::unique_ptr<Batch>> m_batches;
};

} // namespace erpsql
