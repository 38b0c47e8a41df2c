/*
 * Creates a new embedded server file in a temporary directory for an account named demo with a
 * random password and role password. It lets the optional callback fill the file, then configures
 * the default session's "Data_Base" connection on it without connecting.
 */
#include "DemoDatabase.h"

#include "data/session/ServerSessionSetup.h"
#include "platform/db/Session.h"

#include <QRandomGenerator>

namespace {
QString randomSecret() {
    // A random 64-bit number is written in base 36 and upper-cased, and "X9a" is appended so each
    // secret also holds a lower-case letter.
    return QString::number(QRandomGenerator::system()->generate64(), 36).toUpper() + QStringLiteral("X9a");
}
} // namespace

DemoDatabase::DemoDatabase(const std::function<void(const QString& path)>& fill)
    : m_account{QStringLiteral("demo"), randomSecret(), randomSecret()},
      m_database(platform::db::Session::defaultSession()) {
    const QString path = m_dir.filePath(QStringLiteral("demo.db"));
    server::createDatabase(path, m_account);
    // fill runs before any connection parameters exist, so its direct writes are in place when the
    // first query connects.
    if (fill) fill(path);
    const QString alias = QStringLiteral("Data_Base");
    m_database.setDatabaseName(alias);
    m_database.setDriverName(QStringLiteral("ORACLE"));
    m_database.setParams({QStringLiteral("SERVER NAME=") + path,
                          QStringLiteral("USER NAME=") + m_account.user,
                          QStringLiteral("PASSWORD=") + m_account.password});
    // The step captures this, so it reads m_account from the DemoDatabase that owns m_database.
    m_database.setAfterConnect([this, alias](platform::db::Database&) {
        data::prepareServerSession(alias, m_account.rolePassword, 1);
    });
}
