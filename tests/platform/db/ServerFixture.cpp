/*
 * Gives each test a fresh embedded server database file. SetUp creates the server database with a
 * user, password and role password, writes VANTO__ITEM and its three rows straight through SQLite,
 * then builds the Database for alias Data_Base on the ORACLE driver. Each connection runs
 * afterConnect, which counts itself and sets the role with the role password. TearDown drops the
 * Database.
 */
#include "ServerFixture.h"

#include "platform/db/Query.h"
#include "server/StoredDate.h"
#include "server/schema/Schema.h"

#include <QCoreApplication>
#include <sqlite3.h>

using platform::db::Database;
using platform::db::Query;
using platform::db::Session;

namespace {

// Qt's database plugins are found through the application object.
void ensureApplication() {
    // Static, because QCoreApplication needs argc and argv to stay valid while it lives. It is
    // created once per process and never deleted.
    static int argc = 1;
    static char name[] = "platform_db_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

void addItemTable(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // Dates go in the server's stored form, as its own statements would store them.
    auto stored = [](const QDate& date, const QTime& time) {
        // Dates are written in the server's own encoding as a hex blob literal x'...', which is
        // what lets them read back as DateTime.
        return "x'" + server::encodeDate(server::plainDateTime(date, time)).toHex() + "'";
    };
    const QByteArray sql =
        "CREATE TABLE VANTO__ITEM (CODIGO NUMBER, NOME VARCHAR2(60), DATA DATE, FOTO BLOB);"
        "INSERT INTO VANTO__ITEM VALUES (1, 'Caneta', " +
        stored(QDate(2026, 1, 15), QTime(0, 0)) +
        ", NULL);"
        "INSERT INTO VANTO__ITEM VALUES (2, 'Lápis', " +
        stored(QDate(2026, 2, 1), QTime(8, 30)) +
        ", x'424D');"
        "INSERT INTO VANTO__ITEM VALUES (3, NULL, NULL, NULL);";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    // The SQLite error text, when there is one, goes into the failure message. sqlite3_free does
    // nothing when given null.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace

void ServerFixture::SetUp() {
    ensureApplication();
    path = dir.file(QStringLiteral("server.db"));
    server::createDatabase(path, {kUser, kPassword, kRolePassword});
    addItemTable(path);
    // The Database goes on the default session under alias Data_Base, the alias the tests' queries
    // use.
    database = makeDatabase(QStringLiteral("Data_Base"), Session::defaultSession());
}

void ServerFixture::TearDown() {
    database.reset();
}

QStringList ServerFixture::connectionParams() const {
    return {QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=") + kUser,
            QStringLiteral("PASSWORD=") + kPassword, QStringLiteral("DEFAULT COMPANY=1")};
}

std::unique_ptr<Database> ServerFixture::makeDatabase(const QString& alias, Session& session) {
    auto db = std::make_unique<Database>(session);
    db->setDatabaseName(alias);
    db->setDriverName(QStringLiteral("ORACLE"));
    db->setParams(connectionParams());
    // The hook captures the alias, so the SET ROLE runs on the connection that was just made.
    // afterConnectRuns counts how many connections were made.
    db->setAfterConnect([this, alias](Database&) {
        ++afterConnectRuns;
        exec(alias, QStringLiteral("SET ROLE VANTO_USER IDENTIFIED BY \"%1\"").arg(kRolePassword));
    });
    return db;
}

void ServerFixture::exec(const QString& alias, const QString& sql) {
    Query query;
    query.setDatabaseName(alias);
    query.setSql(sql);
    query.execSql();
}
