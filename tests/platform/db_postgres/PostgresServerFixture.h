#pragma once
// A fresh database with the server's objects on the PostgreSQL server that scripts/pg starts
// (VANTO_TEST_PG_SERVER, its superuser's name; the password comes from PGPASSFILE), made by the
// installer and dropped at the end; "PG_DATA" of the default session connects to it as the
// application's user with the business role enabled. Skipped without a server.
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>
#include <memory>

class PostgresServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kUser = "vanto_test_user";
    static constexpr const char* kPassword = "pw-Test-1";
    static constexpr const char* kRolePassword = "ROLE0SECRET0VALUE";

    void SetUp() override;
    void TearDown() override;

    // The server name of the fixture's database, as its owner.
    QString adminServerName() const;
    // A Database of the default session on the fixture's database as the application's user.
    std::unique_ptr<platform::db::Database> connect(const QString& alias, bool enableRole = true);
    // Runs a statement as the database's owner, outside the dialect (test data, checks).
    void adminExec(const QString& sql);

    std::unique_ptr<platform::db::Query> query(const QString& sql,
                                               const QString& alias = QStringLiteral("PG_DATA"));
    // The text of the error the statement fails with, or "no error".
    std::string error(const QString& sql, const QString& alias = QStringLiteral("PG_DATA"));

    bool m_installObjects = true; // false: an empty database, nobody connected
    QString m_server;             // VANTO_TEST_PG_SERVER
    QString m_database;           // the fixture's database
    std::unique_ptr<platform::db::Database> m_data;
};
