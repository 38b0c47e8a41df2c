#include "DemoConnection.h"

#include "../ServerError.h"

#include <QFile>

namespace server::demo {

DemoConnection::DemoConnection(const QString& path) {
    // Only an existing database is filled: the schema comes from createDatabase().
    if (!QFile::exists(path))
        throw ServerError(QStringLiteral("ORA-01034: database %1 not available").arg(path));
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        throw ServerError(toServerErrorText(message));
    }
    // A demo database is rebuilt rather than recovered, so the fill need not wait for the disk.
    exec("PRAGMA synchronous = OFF");
}

DemoConnection::~DemoConnection() {
    sqlite3_close(m_db);
}

void DemoConnection::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

void DemoConnection::fail() const {
    throw ServerError(toServerErrorText(QString::fromUtf8(sqlite3_errmsg(m_db))));
}

DemoTransaction::DemoTransaction(DemoConnection& connection) : m_connection(connection) {
    m_connection.exec("BEGIN IMMEDIATE");
}

DemoTransaction::~DemoTransaction() {
    if (m_open) sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void DemoTransaction::commit() {
    m_connection.exec("COMMIT");
    m_open = false;
}

} // namespace server::demo
