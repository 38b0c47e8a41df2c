#include "ServerFixture.h"

#include "server/schema/Schema.h"

void ServerFixture::SetUp() {
    server::createDatabase(databasePath(),
                           {QStringLiteral("TESTER"), QStringLiteral("pw"), QStringLiteral("rolepw")});
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &m_db), SQLITE_OK);
    m_session = &server::Session::attach(m_db, QStringLiteral("TESTER"), QStringLiteral("pw"));
    m_session->state().roleEnabled = true;
}

void ServerFixture::TearDown() {
    if (m_db) EXPECT_EQ(sqlite3_close(m_db), SQLITE_OK) << "a statement was left open on the connection";
}

void ServerFixture::exec(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << message << "\n in: " << sql.toStdString();
        sqlite3_free(message);
    }
}

sqlite3_stmt* ServerFixture::selectOneRow(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(m_db) << "\n in: " << sql.toStdString();
        return nullptr;
    }
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        ADD_FAILURE() << "no row: " << sqlite3_errmsg(m_db) << "\n in: " << sql.toStdString();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

std::optional<double> ServerFixture::number(const QString& sql) {
    sqlite3_stmt* stmt = selectOneRow(sql);
    if (!stmt) return std::nullopt;
    std::optional<double> result;
    if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) result = sqlite3_column_double(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

std::optional<QString> ServerFixture::text(const QString& sql) {
    sqlite3_stmt* stmt = selectOneRow(sql);
    if (!stmt) return std::nullopt;
    std::optional<QString> result;
    if (sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return result;
}

QString ServerFixture::errorOf(const QString& sql) {
    char* message = nullptr;
    QString error;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = QString::fromUtf8(message);
        sqlite3_free(message);
    }
    return error;
}

void ServerFixture::expectNumbers(std::initializer_list<NumberCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto actual = number(QString::fromUtf8(c.select));
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (c.expected) EXPECT_DOUBLE_EQ(*actual, *c.expected);
    }
}
