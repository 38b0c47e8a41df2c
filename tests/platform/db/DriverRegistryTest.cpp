// The layer opens connections only through drivers registered by name; these tests register a
// tiny driver of their own over an in-memory SQLite database, so no server is involved.
#include "platform/db/DriverRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

// Statements pass unchanged; every value travels as text or number.
class PlainDriver : public Driver {
public:
    // Each driver keeps a reference to a global counter and raises it once per successful open, so
    // a test can tell which factory served a connection.
    explicit PlainDriver(int& opens) : m_opens(opens) {}
    QString qtDriverName() const override { return QStringLiteral("QSQLITE"); }
    // The connection settings are ignored and each open gets a fresh in-memory SQLite database. A
    // failed open throws DatabaseError with this driver's error text before the counter moves.
    void open(QSqlDatabase& db, const ConnectionSettings&) override {
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) throw DatabaseError(errorText(db.lastError()));
        ++m_opens;
    }
    void watchCancel(QSqlDatabase&, const CancelRequest&) override {} // nothing here runs long
    QStringList translate(const QSqlDatabase&, const QString& serverSql) const override {
        return {serverSql};
    }
    // A null or empty platform value binds as a null QVariant. Any other value binds as its text
    // form.
    QVariant toBindValue(const platform::Variant& value) const override {
        return value.isNull() || value.isEmpty() ? QVariant() : QVariant(value.toString());
    }
    // Text columns come back as String fields. Every other non-null value is turned into a double
    // and reported as Float, so the one-row query in openError reads 'served' as a String.
    ColumnValue fromColumnValue(const QVariant& value) const override {
        if (value.isNull()) return {};
        if (value.typeId() == QMetaType::QString) return {FieldType::String, value};
        return {FieldType::Float, value.toDouble()};
    }
    QString errorText(const QSqlError& error) const override { return error.text(); }

private:
    int& m_opens;
};

// Two factories, so that a test can tell which one served a connection.
int g_plainOpens = 0;
int g_otherOpens = 0;
// Both factories build the same driver but raise different counters. Each test passes the same
// function address to registerDriver and to unregisterDriver, and the test on another factory
// shows that a different address does not take back a registration.
std::unique_ptr<Driver> createPlain() {
    return std::make_unique<PlainDriver>(g_plainOpens);
}
std::unique_ptr<Driver> createOther() {
    return std::make_unique<PlainDriver>(g_otherOpens);
}

// Returns the DatabaseError text when the open fails. Otherwise it runs a one-row query through
// the alias and returns 'served', so "served" means the connection worked end to end.
std::string openError(const QString& driverName, const QString& serverName = QString()) {
    Database database;
    database.setDatabaseName(QStringLiteral("REGISTRY_TEST"));
    database.setDriverName(driverName);
    // An empty serverName still sends the parameter, as "SERVER NAME=" with nothing after it. The
    // server name matters because a driver registered for a scheme is chosen from it.
    database.setParams({QStringLiteral("SERVER NAME=") + serverName});
    try {
        database.open();
    } catch (const DatabaseError& e) {
        return e.what();
    }
    // The query reaches the connection only by the alias REGISTRY_TEST, through the Database
    // above, which is still in scope here.
    Query query;
    query.setDatabaseName(QStringLiteral("REGISTRY_TEST"));
    query.setSql(QStringLiteral("select 'served' as ANSWER"));
    query.open();
    return query.fieldByName(QStringLiteral("ANSWER")).asString().toStdString();
}

class DriverRegistryTest : public ::testing::Test {
protected:
    // Only the counters are reset between tests, not the registry. Every test that registers
    // therefore takes its registrations back before it ends.
    void SetUp() override { g_plainOpens = g_otherOpens = 0; }
};

TEST_F(DriverRegistryTest, ANameNobodyRegisteredGivesTheUnknownDriverError) {
    EXPECT_FALSE(isDriverRegistered(QStringLiteral("NOBODY")));
    // The error text repeats the name in the spelling that was asked for.
    EXPECT_EQ(openError(QStringLiteral("NOBODY")), "Unknown driver: NOBODY");
    // For an unknown name, createDriver returns null rather than throwing.
    EXPECT_EQ(createDriver(QStringLiteral("NOBODY")), nullptr);
}

TEST_F(DriverRegistryTest, ARegisteredDriverServesItsNameWrittenInAnyCase) {
    registerDriver(QStringLiteral("Plain"), &createPlain);
    // The name is matched without regard to case. Registered once as "Plain", each of the four
    // spellings opens once, so the counter ends at 4.
    for (const char* spelling : {"Plain", "PLAIN", "plain", "pLaIn"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(isDriverRegistered(QString::fromLatin1(spelling)));
        EXPECT_EQ(openError(QString::fromLatin1(spelling)), "served");
    }
    EXPECT_EQ(g_plainOpens, 4);
    // Taking back also ignores case: "PLAIN" removes the registration made as "Plain".
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    EXPECT_FALSE(isDriverRegistered(QStringLiteral("Plain")));
    EXPECT_EQ(openError(QStringLiteral("Plain")), "Unknown driver: Plain");
}

TEST_F(DriverRegistryTest, TheNameStaysServedUntilEveryRegistrationIsTakenBack) {
    // The program and a library it loaded both registered the driver; the library goes first.
    registerDriver(QStringLiteral("PLAIN"), &createPlain);
    // The same factory registering again under another case does not throw; it adds a second
    // registration, and two take-backs are needed.
    registerDriver(QStringLiteral("plain"), &createPlain);
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    EXPECT_EQ(openError(QStringLiteral("PLAIN")), "served");
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    EXPECT_EQ(openError(QStringLiteral("PLAIN")), "Unknown driver: PLAIN");
    // Taking back more than was registered changes nothing for a later registration.
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    registerDriver(QStringLiteral("PLAIN"), &createPlain);
    EXPECT_EQ(openError(QStringLiteral("PLAIN")), "served");
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    EXPECT_FALSE(isDriverRegistered(QStringLiteral("PLAIN")));
}

TEST_F(DriverRegistryTest, AnotherFactoryNeitherTakesNorFreesARegisteredName) {
    registerDriver(QStringLiteral("PLAIN"), &createPlain);
    try {
        // A different factory under the same name throws. The message uses the spelling given in
        // this call, "plain".
        registerDriver(QStringLiteral("plain"), &createOther);
        ADD_FAILURE() << "a second driver took the name";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Driver plain is already registered");
    }
    // Taking back with the wrong factory leaves createPlain in place. The open below therefore
    // counts plain 1 and other 0.
    unregisterDriver(QStringLiteral("PLAIN"), &createOther);
    EXPECT_EQ(openError(QStringLiteral("PLAIN")), "served");
    EXPECT_EQ(g_plainOpens, 1);
    EXPECT_EQ(g_otherOpens, 0);
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    EXPECT_FALSE(isDriverRegistered(QStringLiteral("PLAIN")));
}

TEST_F(DriverRegistryTest, AServerNameOfARegisteredSchemeSelectsThatSchemesDriver) {
    registerDriver(QStringLiteral("PLAIN"), &createPlain);
    // A third argument registers a factory for a server-name scheme under the same driver name.
    registerDriver(QStringLiteral("PLAIN"), &createOther, QStringLiteral("other"));
    const struct {
        const char* serverName;
        int plainOpens;
        int otherOpens;
    } cases[] = {
        {"/srv/data/vanto.db", 1, 0},
        {"other://host/db", 1, 1},
        {"OTHER:///db?host=/run", 1, 2},
        {"another://host/db", 2, 2}, // a scheme nobody registered goes to the plain driver
        {"other:/no-slashes", 3, 2},
        {"", 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverName);
        EXPECT_EQ(openError(QStringLiteral("plain"), QString::fromLatin1(c.serverName)), "served");
        EXPECT_EQ(g_plainOpens, c.plainOpens);
        EXPECT_EQ(g_otherOpens, c.otherOpens);
    }
    EXPECT_TRUE(isDriverRegistered(QStringLiteral("PLAIN"), QStringLiteral("OTHER")));
    unregisterDriver(QStringLiteral("PLAIN"), &createOther, QStringLiteral("other"));
    EXPECT_FALSE(isDriverRegistered(QStringLiteral("PLAIN"), QStringLiteral("other")));
    EXPECT_EQ(openError(QStringLiteral("PLAIN"), QStringLiteral("other://host/db")), "served");
    EXPECT_EQ(g_otherOpens, 2);
    unregisterDriver(QStringLiteral("PLAIN"), &createPlain);
    // Without the plain driver, only the scheme's server names are served.
    registerDriver(QStringLiteral("PLAIN"), &createOther, QStringLiteral("other"));
    // With only a scheme registered, a name without that scheme finds no driver and gets the
    // unknown-driver error.
    EXPECT_EQ(openError(QStringLiteral("PLAIN"), QStringLiteral("/srv/data/vanto.db")),
              "Unknown driver: PLAIN");
    unregisterDriver(QStringLiteral("PLAIN"), &createOther, QStringLiteral("other"));
}

TEST_F(DriverRegistryTest, ANullFactoryIsRefused) {
    // A null factory throws and leaves nothing registered.
    EXPECT_THROW(registerDriver(QStringLiteral("EMPTY"), nullptr), DatabaseError);
    EXPECT_FALSE(isDriverRegistered(QStringLiteral("EMPTY")));
}

} // namespace
