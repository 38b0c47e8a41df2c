#pragma once
// A database of its own on the PostgreSQL server the tests run against (VANTO_TEST_PG_SERVER, the
// superuser's server name that scripts/pg sets; the password comes from PGPASSFILE): created empty
// when made, dropped with every session on it when destroyed, so that tests run in parallel.
#include <QString>

class PostgresTestDatabase {
public:
    // The server name of the tests' server; empty when there is none.
    static QString server();
    // Why a test that needs the server is skipped when there is none.
    static const char* skipReason();

    // Throws std::runtime_error when the database cannot be made.
    PostgresTestDatabase();
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    QString name() const { return m_name; }
    // postgresql://SUPERUSER@/DB?host=...: the database as its owner (erpsql --init, --demo).
    QString adminServerName() const;
    // postgresql:///DB?host=...: the database as the settings' user.
    QString serverName() const;
    // Runs one statement on the database as the superuser, outside the dialect. Throws
    // std::runtime_error when it fails.
    void exec(const QString& sql) const;

private:
    QString m_name;
};
