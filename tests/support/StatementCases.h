#pragma once
// Statements of the server's dialect run through the data layer, as a client sends them, on either
// server: a fresh embedded server file, or a database of its own on the tests' PostgreSQL server with
// the server's objects (skipped without one). The session has the business role enabled and the
// server's default language settings. Each test runs once per server with the same expected rows.
#include "support/BothServers.h"

#include "platform/core/Variant.h"
#include "platform/db/Database.h"
#include "support/PostgresTestDatabase.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// A statement and what the server answers: its rows as "a|b;c|d" (NULL as "NULL", a date as
// "YYYY-MM-DD HH:MM:SS", a number as the server prints it), "" for none, or the error's text: a
// bare code ("ORA-01722") matches any wording of that error, a text with words only those words.
// A case PostgreSQL cannot keep yet names why in postgresGap and runs on the embedded server only.
struct StatementCase {
    const char* sql;
    const char* rows;
    const char* postgresGap = nullptr;
};

// An expression the server evaluates on DUAL, and its value as a case's rows.
struct ValueCase {
    const char* expression;
    const char* value;
    const char* postgresGap = nullptr;
};

class StatementCasesTest : public ::testing::TestWithParam<Server> {
protected:
    using Binds = QList<QPair<QString, platform::Variant>>;
    static constexpr const char* kAlias = "STATEMENT_CASES";

    void SetUp() override;
    void TearDown() override;
    bool onPostgres() const { return GetParam() == Server::Postgres; }

    // Runs one statement with its binds (":name" or "name"); rows or the error text as above.
    QString rows(const QString& sql, const Binds& binds = {});
    // Runs each case and compares what it gives with what it expects.
    void expectRows(std::initializer_list<StatementCase> cases);
    // Runs "select EXPRESSION from dual" for each case.
    void expectValues(std::initializer_list<ValueCase> cases);
    // Whether what a statement gave is what a case expects (a bare ORA code: the code alone).
    static bool matches(const QString& actual, const QString& expected);
    // Runs statements that must succeed, returning no rows.
    void run(std::initializer_list<const char*> statements);
    // VANTO.SET_NLS_PARAMETERS: dates DD/MM/YYYY, a decimal comma.
    void useNlsParameters();

    // A DATE bind with the date and time as they stand.
    static platform::Variant date(const QDateTime& dateTime);

private:
    TempDir m_dir;
    std::unique_ptr<PostgresTestDatabase> m_postgres;
    std::unique_ptr<platform::db::Database> m_database;
};
