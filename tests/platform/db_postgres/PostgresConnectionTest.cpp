// The driver against a live PostgreSQL server: the one scripts/pg starts and names in
// VANTO_TEST_PG_SERVER (scripts/test does). Without it these tests are skipped.
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresRegistration.h"
#include "support/ScopedTimeZone.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::db;
using platform::DateTime;

namespace {

// Sets or removes an environment variable for one scope.
class ScopedEnvironment {
public:
    // Records whether the variable was set and what it held before changing it, so the destructor
    // can put it back. A null value unsets the variable instead of setting it to empty.
    ScopedEnvironment(const char* name, const QByteArray* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // A variable that was set, even to an empty value, gets its old value back. One that was unset
    // before is removed, so a value the scope added does not outlive it.
    ~ScopedEnvironment() {
        if (m_had)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    // Copying is refused so that exactly one object restores the variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // Kept apart from m_saved because qgetenv gives an empty array both for an unset variable and
    // for one set to empty.
    bool m_had;
    QByteArray m_saved;
};

class PostgresConnectionTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp, so a skipped test registers no driver. Both drivers are
    // registered because the driver name "ORACLE" serves both, and the plain-path test expects the
    // embedded server to take a path.
    void SetUp() override {
        m_serverName = qEnvironmentVariable("VANTO_TEST_PG_SERVER");
        if (m_serverName.isEmpty())
            GTEST_SKIP() << "VANTO_TEST_PG_SERVER is not set: no PostgreSQL server to test against "
                            "(scripts/test starts one with scripts/pg)";
        registerEmbeddedServerDriver();
        registerPostgresDriver();
    }
    // Matches a skipped SetUp that registered nothing. The Database is released before the drivers
    // are unregistered, which is the reverse of the setup order.
    void TearDown() override {
        if (m_serverName.isEmpty()) return;
        m_database.reset();
        unregisterPostgresDriver();
        unregisterEmbeddedServerDriver();
    }

    // Opens "PG_TEST" on the test server with the given extra parameters.
    void open(const QStringList& extraParams = {}) {
        // Each call replaces, and so destroys, the previous Database. Queries find it through the
        // alias "PG_TEST". Extra parameters come after SERVER NAME, for example {"PASSWORD=x"},
        // and open throws DatabaseError when the connection fails.
        m_database = std::make_unique<Database>();
        m_database->setDatabaseName(QStringLiteral("PG_TEST"));
        m_database->setDriverName(QStringLiteral("ORACLE"));
        m_database->setParams(QStringList{QStringLiteral("SERVER NAME=") + m_serverName} + extraParams);
        m_database->open();
    }

    // Turns the outcome into one string, either the server's error text or "connected", so one
    // EXPECT_EQ checks either case. Exceptions of other types propagate.
    std::string openError(const QStringList& extraParams = {}) {
        try {
            open(extraParams);
        } catch (const DatabaseError& e) {
            return e.text().toStdString();
        }
        return "connected";
    }

    // Returns an unopened Query bound to the alias that open() registers. The caller opens it.
    std::unique_ptr<Query> query(const QString& sql) {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QStringLiteral("PG_TEST"));
        q->setSql(sql);
        return q;
    }

    // Gives "no error" when the statement opens, so a test can compare the result directly with
    // the expected error text.
    std::string error(const QString& sql) {
        try {
            query(sql)->open();
        } catch (const DatabaseError& e) {
            return e.text().toStdString();
        }
        return "no error";
    }

    // The login password scripts/pg wrote into the password file.
    static QByteArray passwordFromPassFile() {
        // A pgpass line is host:port:database:user:password, so field 4 is the password. An unset
        // or unreadable file, or a first line with fewer than five fields, gives an empty array,
        // and the password test then skips.
        QFile file(qEnvironmentVariable("PGPASSFILE"));
        if (!file.open(QIODevice::ReadOnly)) return QByteArray();
        return file.readLine().trimmed().split(':').value(4);
    }

    QString m_serverName;
    std::unique_ptr<Database> m_database;
};

TEST_F(PostgresConnectionTest, APostgresqlServerNameOpensPostgreSqlAndNamesColumnsAsTheServer) {
    open();
    // Unquoted aliases come back in upper case (RESPOSTA, VAZIO). The quoted alias keeps its case
    // and accent.
    auto q = query(QStringLiteral("select 6 * 7 as resposta, 'x' \"Código\", '' vazio"));
    q->open();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("RESPOSTA")).asFloat(), 42.0);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Código")).asString(), QStringLiteral("x"));
    // The empty string literal is read back as NULL, not as an empty string.
    EXPECT_TRUE(q->fieldByName(QStringLiteral("VAZIO")).isNull()) << "the empty string is NULL";
}

TEST_F(PostgresConnectionTest, ServerErrorsComeInTheServersWords) {
    open();
    EXPECT_EQ(error(QStringLiteral("select * from nenhuma_tabela")),
              "ORA-00942: table or view does not exist");
    EXPECT_EQ(error(QStringLiteral("select nenhuma_coluna from (select 1 a) t")),
              "ORA-00904: \"NENHUMA_COLUNA\": invalid identifier");
    EXPECT_EQ(error(QStringLiteral("select 1 / 0 x")), "ORA-01476: divisor is equal to zero");
    EXPECT_EQ(error(QStringLiteral("select cast('abc' as number) x")), "ORA-01722: invalid number");
    EXPECT_EQ(error(QStringLiteral("select 1 from")), "ORA-00936: missing expression");
    EXPECT_EQ(error(QStringLiteral("select 'abc")), "ORA-01756: quoted string not properly terminated");
}

TEST_F(PostgresConnectionTest, DatesKeepTheirDayAndTimeToTheSecondInEveryTimeZone) {
    open();
    // Each zone's date is used as it stands in kZonesWithoutMidnight. The ScopedTimeZone sets the
    // process time zone only for this iteration.
    for (const ZoneWithoutMidnight& z : kZonesWithoutMidnight) {
        SCOPED_TRACE(z.zone);
        const ScopedTimeZone zone(z.zone);
        const double midnight = DateTime::fromDate(z.year, z.month, z.day);
        // Two values per zone, as fractions of a day: the date's start, and the same date at
        // 18:00:01.4 (0.75 day plus 1.4 seconds).
        for (const double when : {midnight, midnight + 0.75 + 1.4 / 86400}) {
            auto q = query(QStringLiteral("select cast(:quando as date) quando"));
            q->paramByName(QStringLiteral("QUANDO")).setAsDateTime(when);
            q->open();
            ASSERT_EQ(q->fieldByName(QStringLiteral("QUANDO")).dataType(), FieldType::DateTime);
            // The server's DATE holds whole seconds.
            const double expected = std::floor(when * 86400 + 1e-6) / 86400;
            // 1e-9 day is about 86 microseconds, far below the one-second resolution being
            // checked.
            EXPECT_NEAR(q->fieldByName(QStringLiteral("QUANDO")).asDateTime(), expected, 1e-9);
        }
    }
}

TEST_F(PostgresConnectionTest, ThePasswordComesFromTheSettingsTheEnvironmentOrThePasswordFile) {
    const QByteArray password = passwordFromPassFile();
    if (password.isEmpty()) GTEST_SKIP() << "PGPASSFILE does not hold the test server's password";
    const QByteArray wrong("not-the-password");
    {
        // The password file alone (scripts/pg sets PGPASSFILE).
        const ScopedEnvironment env("VANTO_PASSWORD", nullptr);
        // With VANTO_PASSWORD unset and no PASSWORD parameter, only the pass file can supply the
        // password.
        EXPECT_EQ(openError(), "connected");
    }
    {
        // With the pass file hidden, the correct password is given only through the environment.
        const ScopedEnvironment file("PGPASSFILE", nullptr);
        const ScopedEnvironment env("VANTO_PASSWORD", &password);
        EXPECT_EQ(openError(), "connected");
        // The settings' password comes before the environment's.
        EXPECT_EQ(openError({QStringLiteral("PASSWORD=") + QString::fromLatin1(wrong)}),
                  "ORA-01017: invalid username/password; logon denied");
    }
    {
        const ScopedEnvironment file("PGPASSFILE", nullptr);
        const ScopedEnvironment env("VANTO_PASSWORD", &wrong);
        // With a wrong password in the environment and none in the parameters, the login fails.
        EXPECT_EQ(openError(), "ORA-01017: invalid username/password; logon denied");
        // The correct PASSWORD parameter wins over the wrong environment value.
        EXPECT_EQ(openError({QStringLiteral("PASSWORD=") + QString::fromLatin1(password)}), "connected");
    }
}

TEST_F(PostgresConnectionTest, APlainPathStaysWithTheEmbeddedServer) {
    // A local Database on its own alias, destroyed when the test ends, so m_database is not
    // involved.
    Database embedded;
    embedded.setDatabaseName(QStringLiteral("EMBEDDED_TEST"));
    embedded.setDriverName(QStringLiteral("ORACLE"));
    embedded.setParams({QStringLiteral("SERVER NAME=/nonexistent/vanto.db")});
    try {
        embedded.open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    }
}

} // namespace
