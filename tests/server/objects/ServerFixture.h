#pragma once
#include "server/Session.h"
#include "support/TempDir.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

// A fresh server database with an attached session whose role is enabled and whose date format is
// YYYY-MM-DD HH24:MI:SS. Tests insert the rows they need with plain SQL on the mapped table names
// (dates through TO_DATE, as SQLite does not convert them) and call the server objects in SELECTs.
class ServerFixture : public ::testing::Test {
protected:
    struct NumberCase {
        const char* what;
        const char* select; // a SELECT of one value
        std::optional<double> expected;
    };

    void SetUp() override;
    void TearDown() override;

    // Runs statements that return no rows; fails the test on error.
    void exec(const QString& sql);
    // The first column of the single row of a SELECT; nullopt for NULL.
    std::optional<double> number(const QString& sql);
    std::optional<QString> text(const QString& sql);
    // The error a statement fails with; empty when it succeeds.
    QString errorOf(const QString& sql);
    // Runs each case's SELECT and compares its value (NULL as nullopt).
    void expectNumbers(std::initializer_list<NumberCase> cases);

    // Runs a statement of the server's dialect as a client would: rewritten by the session, with
    // its binds (a QDateTime binds a DATE, a QString a text, a number a number). The rows come back
    // as "a|b;c|d": NULL as "NULL", dates as "YYYY-MM-DD HH:MM:SS", numbers as the server prints
    // them; a failure as its error text, worded as the client's driver words it.
    using Binds = QList<QPair<QString, QVariant>>;
    QString rows(const QString& serverSql, const Binds& binds = {});
    // The query plan SQLite chooses for the rewritten statement, one line per step.
    QString plan(const QString& serverSql);

    server::Session& session() { return *m_session; }
    sqlite3* db() { return m_db; }
    QString databasePath() const { return m_dir.file(QStringLiteral("server.db")); }

private:
    sqlite3_stmt* selectOneRow(const QString& sql);

    TempDir m_dir;
    sqlite3* m_db = nullptr;
    server::Session* m_session = nullptr;
};
