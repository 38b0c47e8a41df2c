// The installer on an empty database, on one it cannot finish, and refusing what it must not take.
#include "PostgresServerFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db_postgres/PostgresInstaller.h"

using namespace platform::db;

namespace {

class PostgresInstallerTest : public PostgresServerFixture {
protected:
    PostgresInstallerTest() { m_installObjects = false; }

    std::string installError(const PostgresAccounts& accounts) {
        try {
            installPostgresServer(adminServerName(), accounts);
        } catch (const DatabaseError& e) {
            return e.text().toStdString();
        }
        return "installed";
    }

    const PostgresAccounts m_accounts{QString::fromLatin1(kUser), QString::fromLatin1(kPassword),
                                      QString::fromLatin1(kRolePassword)};
};

TEST_F(PostgresInstallerTest, InstallsOnceAndThenChangesNothing) {
    EXPECT_EQ(installPostgresServer(adminServerName(), m_accounts), PostgresInstallResult::Installed);
    EXPECT_EQ(installPostgresServer(adminServerName(), m_accounts), PostgresInstallResult::AlreadyInstalled);
    auto db = connect(QStringLiteral("PG_INSTALLED"));
    auto dual = query(QStringLiteral("select dummy from dual"), QStringLiteral("PG_INSTALLED"));
    dual->open();
    EXPECT_EQ(dual->fields().front()->asString(), QStringLiteral("X"));
}

// This build's statements need this build's objects: a database another build installed is refused,
// by the installer and by a connection, with what to do.
TEST_F(PostgresInstallerTest, ObjectsOfAnotherBuildAreRefused) {
    ASSERT_EQ(installPostgresServer(adminServerName(), m_accounts), PostgresInstallResult::Installed);
    adminExec(QStringLiteral("CREATE OR REPLACE FUNCTION vanto_dialect.installed_objects() RETURNS text "
                             "LANGUAGE sql IMMUTABLE AS $$ SELECT 'another build'::text $$"));
    EXPECT_EQ(installError(m_accounts), postgresObjectsOfAnotherBuild().toStdString());
    try {
        connect(QStringLiteral("PG_OTHER_BUILD"));
        ADD_FAILURE() << "connected";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), postgresObjectsOfAnotherBuild());
    }
    // A build before the objects were recorded is another build too.
    adminExec(QStringLiteral("DROP FUNCTION vanto_dialect.installed_objects()"));
    EXPECT_EQ(installError(m_accounts), postgresObjectsOfAnotherBuild().toStdString());
}

TEST_F(PostgresInstallerTest, AFailureHalfWayLeavesTheDatabaseAsItWas) {
    // A table of that name is in the way of the schema's tables.
    adminExec(QStringLiteral("CREATE SCHEMA \"VANTO_MAT\"; CREATE TABLE \"VANTO_MAT\".\"MATERIAL\" (x int)"));
    EXPECT_EQ(installError(m_accounts), "ORA-00955: name is already used by an existing object");
    adminExec(QStringLiteral(
        "DO $$ BEGIN IF to_regnamespace('vanto_dialect') IS NOT NULL "
        "OR to_regnamespace('VANTO') IS NOT NULL THEN RAISE EXCEPTION 'left behind'; END IF; END $$"));
}

TEST_F(PostgresInstallerTest, RefusesMissingAccountsAndAPasswordInTheServerName) {
    EXPECT_EQ(installError({QString::fromLatin1(kUser), QString::fromLatin1(kPassword), QString()}),
              "The user name, its password and the role password are needed");
    try {
        installPostgresServer(QStringLiteral("postgresql://postgres:secret@/x?host=/tmp"), m_accounts);
        ADD_FAILURE() << "accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("ORA-12154"))) << e.text().toStdString();
    }
}

} // namespace
