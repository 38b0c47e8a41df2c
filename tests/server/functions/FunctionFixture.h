#pragma once
// A server session on an in-memory database, and a way to evaluate one expression on it the way
// a test reads it: NULL as "NULL", numbers as the server prints them, dates as
// "YYYY-MM-DD HH:MM:SS", text as is, an error as its message.
#include <gtest/gtest.h>

#include "server/Accounts.h"
#include "server/Session.h"
#include "server/Values.h"

#include <span>
#include <sqlite3.h>

namespace server::testing {

struct ExpressionCase {
    const char* expression;
    const char* expected;
};

class FunctionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        createAccounts(m_db, {"TESTER", "pw", "rolepw"});
        Session::attach(m_db, "TESTER", "pw");
    }
    void TearDown() override { sqlite3_close(m_db); }

    sqlite3* db() const { return m_db; }
    SessionState& state() { return Session::of(m_db)->state(); }

    // The session after the server's NLS procedure: DD/MM/YYYY and the decimal comma.
    void useBrazilianSettings() {
        state().dateFormat = QStringLiteral("DD/MM/YYYY");
        state().decimalSeparator = u',';
        state().groupSeparator = u'.';
    }

    // Runs the statement and renders the first column of every row, joined by '|'.
    QString query(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(m_db));
        QStringList rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            rows << render(stmt);
        const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return error.isEmpty() ? rows.join(u'|') : error;
    }

    QString eval(const QString& expression) { return query(QStringLiteral("SELECT ") + expression); }

    void expectAll(std::span<const ExpressionCase> cases) {
        for (const ExpressionCase& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(eval(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected));
        }
    }

private:
    static QString render(sqlite3_stmt* stmt) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_NULL:
            return QStringLiteral("NULL");
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(stmt, 0));
        case SQLITE_FLOAT:
            return numberToText(sqlite3_column_double(stmt, 0));
        case SQLITE_BLOB: {
            const auto bytes = QByteArrayView(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                                              sqlite3_column_bytes(stmt, 0));
            if (const auto date = decodeDate(bytes)) return dateToText(*date);
            return QStringLiteral("BLOB ") + QString::fromLatin1(bytes.toByteArray().toHex());
        }
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
    }

    sqlite3* m_db = nullptr;
};

} // namespace server::testing
