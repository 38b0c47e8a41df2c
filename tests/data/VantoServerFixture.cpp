/*
 * SetUp saves the process format settings and installs day/month/year dates with a decimal comma.
 * It then creates the server database, either as an embedded file or as a PostgreSQL test
 * database, and opens the "Data_Base" connection, whose after-connect step prepares the session
 * for company 1. TearDown undoes these steps. The helpers run statements and reads through that
 * alias, except storeLogo, which writes to the embedded file with SQLite directly.
 */
#include "VantoServerFixture.h"

#include "data/session/ServerSessionSetup.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresInstaller.h"
#include "platform/db_postgres/PostgresRegistration.h"
#include "server/schema/Schema.h"

#include <sqlite3.h>

using platform::FormatSettings;
using platform::Variant;
using platform::db::Database;
using platform::db::Query;

namespace {
constexpr const char* kUser = "relatorio";
constexpr const char* kPassword = "pw-Relatorio-7";
constexpr const char* kRolePassword = "ROOM0FHLS3NAJDOTXX";
} // namespace

void VantoServerFixture::SetUp() {
    savedFormat = FormatSettings::process();
    FormatSettings format;
    format.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    format.dateSeparator = u'/';
    format.decimalSeparator = u',';
    FormatSettings::process() = format;

    platform::db::registerEmbeddedServerDriver();
    platform::db::registerPostgresDriver();
    QString serverName;
    if (onPostgres()) {
        // With no PostgreSQL server configured the test is skipped, and GTEST_SKIP also returns
        // from SetUp before any connection is made.
        if (PostgresTestDatabase::server().isEmpty()) GTEST_SKIP() << PostgresTestDatabase::skipReason();
        postgres = std::make_unique<PostgresTestDatabase>();
        platform::db::installPostgresServer(postgres->adminServerName(), {kUser, kPassword, kRolePassword});
        serverName = postgres->serverName();
    } else {
        path = dir.file(QStringLiteral("server.db"));
        server::createDatabase(path, {kUser, kPassword, kRolePassword});
        serverName = path;
    }
    database = std::make_unique<Database>();
    database->setDatabaseName(QStringLiteral("Data_Base"));
    database->setDriverName(QStringLiteral("ORACLE"));
    database->setParams({QStringLiteral("SERVER NAME=") + serverName, QStringLiteral("USER NAME=") + kUser,
                         QStringLiteral("PASSWORD=") + kPassword});
    // The step runs on every connect, including the reconnect after a close, so each new server
    // session is prepared with the role password and company 1.
    database->setAfterConnect(
        [](Database&) { data::prepareServerSession(QStringLiteral("Data_Base"), kRolePassword, 1); });
    database->open();
}

void VantoServerFixture::TearDown() {
    // The connection is closed and destroyed before the PostgreSQL test database it points at is
    // released, and the saved format settings are put back last.
    if (database) database->close();
    database.reset();
    postgres.reset();
    platform::db::unregisterPostgresDriver();
    FormatSettings::process() = savedFormat;
}

void VantoServerFixture::exec(const QString& sql, const Binds& binds) {
    Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(sql);
    // Each pair fills the parameter of that name in the statement; for example, {"c", value} fills
    // :c.
    for (const auto& [name, value] : binds)
        query.paramByName(name).setValue(value);
    query.execSql();
}

QStringList VantoServerFixture::column(const QString& sql) {
    Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(sql);
    query.open();
    QStringList values;
    for (; !query.eof(); query.next())
        values << query.fields().at(0)->displayText();
    return values;
}

void VantoServerFixture::addCompany(int code, const QString& name) {
    exec(QStringLiteral("insert into vanto_fis.empresa (codigo_empresa, razao_social) values (:c, :n)"),
         {{"c", Variant(code)}, {"n", Variant(name)}});
}

void VantoServerFixture::storeLogo(int code, const QByteArray& bytes) {
    sqlite3* db = nullptr;
    // Goes around the server connection and opens the embedded file at path.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE VANTO_FIS__EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = ?",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes during the call.
    sqlite3_bind_blob(stmt, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, code);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    // One changed row shows the company code exists; for a missing company the UPDATE still
    // finishes but changes nothing.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
