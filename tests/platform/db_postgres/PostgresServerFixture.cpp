/*
 * Gives each test its own PostgreSQL database on the server named in VANTO_TEST_PG_SERVER: the
 * superuser creates it in SetUp and force-drops it in TearDown. Superuser statements go straight
 * through Qt's QPSQL driver, outside the layer. Connections under test go through Database with
 * driver "ORACLE" and a server name rewritten to point at the test database. Unless
 * m_installObjects is false, SetUp also installs the objects with the fixture's accounts and opens
 * m_data on the alias "PG_DATA". A skipped test leaves m_server empty, and TearDown then does
 * nothing.
 */
#include "PostgresServerFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresInstaller.h"
#include "platform/db_postgres/PostgresRegistration.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace platform::db;

namespace {

// Runs statements on a database of the test server as its superuser, outside the layer.
void superuserExec(const QString& serverName, const QString& sql) {
    static const QRegularExpression form(QStringLiteral("^postgresql://([^@/]*)@/([^?]+)\\?host=(.+)$"));
    const QRegularExpressionMatch m = form.match(serverName);
    // A fatal assertion here returns only from this function, so the calling test goes on.
    ASSERT_TRUE(m.hasMatch()) << serverName.toStdString();
    // A fresh name on each call, so no call reuses or replaces another's QSqlDatabase connection.
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setUserName(m.captured(1));
        db.setDatabaseName(m.captured(2));
        db.setHostName(m.captured(3));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        db.close();
    }
    // Called after the block has closed, so that neither db nor q still refers to the connection
    // being removed.
    QSqlDatabase::removeDatabase(connection);
}

QString withDatabase(const QString& serverName, const QString& database) {
    QString name = serverName;
    static const QRegularExpression path(QStringLiteral("@/[^?]+\\?"));
    return name.replace(path, QStringLiteral("@/") + database + u'?');
}

} // namespace

void PostgresServerFixture::SetUp() {
    m_server = qEnvironmentVariable("VANTO_TEST_PG_SERVER");
    if (m_server.isEmpty())
        GTEST_SKIP() << "VANTO_TEST_PG_SERVER is not set: no PostgreSQL server to test against "
                        "(scripts/test starts one with scripts/pg)";
    // Id128 gives 32 hex digits without braces or hyphens, so the first 12 make an unquoted
    // identifier that no other test's database shares.
    m_database = QStringLiteral("vanto_test_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Created through the database that VANTO_TEST_PG_SERVER itself names, since the test database
    // does not exist yet.
    superuserExec(m_server, QStringLiteral("CREATE DATABASE ") + m_database);
    registerEmbeddedServerDriver();
    registerPostgresDriver();
    // A test that installs by itself sets m_installObjects to false and gets an empty database
    // with the drivers registered.
    if (!m_installObjects) return;
    ASSERT_EQ(
        installPostgresServer(adminServerName(), {QString::fromLatin1(kUser), QString::fromLatin1(kPassword),
                                                  QString::fromLatin1(kRolePassword)}),
        PostgresInstallResult::Installed);
    registerEmbeddedServerDriver();
    registerPostgresDriver();
    m_data = connect(QStringLiteral("PG_DATA"));
}

// Nothing was created for a skipped test. m_data is closed before the drivers are unregistered.
// FORCE ends any session still open on the test database, so the drop is not blocked.
void PostgresServerFixture::TearDown() {
    if (m_server.isEmpty()) return;
    m_data.reset();
    unregisterPostgresDriver();
    unregisterEmbeddedServerDriver();
    if (!m_database.isEmpty())
        superuserExec(m_server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
}

// Keeps the superuser from the server name and points it at this test's database, for the
// installer and adminExec.
QString PostgresServerFixture::adminServerName() const {
    return withDatabase(m_server, m_database);
}

std::unique_ptr<Database> PostgresServerFixture::connect(const QString& alias, bool enableRole) {
    auto db = std::make_unique<Database>();
    db->setDatabaseName(alias);
    db->setDriverName(QStringLiteral("ORACLE"));
    QString server = withDatabase(m_server, m_database);
    // Drops the user part, turning "//postgres@/" into "///", so that the connection logs in as
    // kUser from USER NAME rather than as the superuser.
    server.replace(QRegularExpression(QStringLiteral("//[^@/]*@/")), QStringLiteral("///"));
    db->setParams({QStringLiteral("SERVER NAME=") + server,
                   QStringLiteral("USER NAME=") + QString::fromLatin1(kUser),
                   QStringLiteral("PASSWORD=") + QString::fromLatin1(kPassword)});
    db->open();
    // The Query finds the Database through the alias, which is why this runs only after open().
    if (enableRole) {
        Query role;
        role.setDatabaseName(alias);
        role.setSql(QStringLiteral("SET ROLE VANTO_USER IDENTIFIED BY ") +
                    QString::fromLatin1(kRolePassword));
        role.execSql();
    }
    return db;
}

void PostgresServerFixture::adminExec(const QString& sql) {
    superuserExec(adminServerName(), sql);
}

std::unique_ptr<Query> PostgresServerFixture::query(const QString& sql, const QString& alias) {
    auto q = std::make_unique<Query>();
    q->setDatabaseName(alias);
    q->setSql(sql);
    return q;
}

// Returns "no error" when the statement opens, so a test can compare the result directly with the
// expected error text.
std::string PostgresServerFixture::error(const QString& sql, const QString& alias) {
    try {
        auto q = query(sql, alias);
        q->open();
    } catch (const DatabaseError& e) {
        return e.text().toStdString();
    }
    return "no error";
}
