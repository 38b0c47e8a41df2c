/*
 * Manages one throwaway PostgreSQL database per object. The constructor reads VANTO_TEST_PG_SERVER
 * as user, maintenance database and socket directory, connects to the maintenance database and
 * creates a uniquely named database. The destructor drops it with FORCE. The name methods give
 * connection strings for the new database, and exec runs SQL in it. Each statement uses its own
 * short-lived Qt SQL connection under a unique name.
 */
#include "PostgresTestDatabase.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace {

// postgresql://USER@/DATABASE?host=SOCKETDIR, the form scripts/pg gives.
const QRegularExpression& serverForm() {
    static const QRegularExpression form(QStringLiteral("^postgresql://([^@/]*)@/([^?]+)\\?host=(.+)$"));
    return form;
}

// Throws when the variable is unset or malformed, so no connection is tried with empty parts.
QRegularExpressionMatch parts() {
    const QRegularExpressionMatch m = serverForm().match(PostgresTestDatabase::server());
    if (!m.hasMatch())
        throw std::runtime_error("VANTO_TEST_PG_SERVER is not of the form postgresql://USER@/DB?host=DIR: " +
                                 PostgresTestDatabase::server().toStdString());
    return m;
}

void superuserExec(const QString& database, const QString& sql) {
    const QRegularExpressionMatch m = parts();
    // A fresh name per call keeps this connection from replacing any other registered connection.
    const QString connection = QStringLiteral("pg-test-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setUserName(m.captured(1));
        db.setDatabaseName(database);
        db.setHostName(m.captured(3));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(sql)) failure = query.lastError().text();
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.isEmpty()) throw std::runtime_error((sql + QStringLiteral(": ") + failure).toStdString());
}

} // namespace

QString PostgresTestDatabase::server() {
    return qEnvironmentVariable("VANTO_TEST_PG_SERVER");
}

const char* PostgresTestDatabase::skipReason() {
    return "VANTO_TEST_PG_SERVER is not set: no PostgreSQL server to test against "
           "(scripts/test starts one with scripts/pg; or run: bash scripts/pg run ctest ...)";
}

PostgresTestDatabase::PostgresTestDatabase()
    : m_name(QStringLiteral("vanto_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16)) {
    superuserExec(parts().captured(2), QStringLiteral("CREATE DATABASE %1").arg(m_name));
}

PostgresTestDatabase::~PostgresTestDatabase() {
    try {
        // FORCE ends any sessions still open on the test database so the drop is not refused.
        superuserExec(parts().captured(2),
                      QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const std::exception&) {
        // The cluster is thrown away at the end of the run anyway.
    }
}

QString PostgresTestDatabase::adminServerName() const {
    const QRegularExpressionMatch m = parts();
    // Keeps the user from the variable; serverName below leaves it out and points at the same
    // socket directory.
    return QStringLiteral("postgresql://%1@/%2?host=%3").arg(m.captured(1), m_name, m.captured(3));
}

QString PostgresTestDatabase::serverName() const {
    return QStringLiteral("postgresql:///%1?host=%2").arg(m_name, parts().captured(3));
}

void PostgresTestDatabase::exec(const QString& sql) const {
    // Runs as the variable's user inside the test database, not the maintenance one.
    superuserExec(m_name, sql);
}
