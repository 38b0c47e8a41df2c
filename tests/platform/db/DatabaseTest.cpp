#include "ServerFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

using namespace platform::db;

namespace {

std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "(no error)";
}

double countItems(const QString& alias) {
    Query query;
    query.setDatabaseName(alias);
    query.setSql("select count(*) N from vanto.item");
    query.open();
    return query.fieldByName("N").asFloat();
}

class DatabaseTest : public ServerFixture {};

TEST_F(DatabaseTest, ParameterListIsRefusedWhileConnected) {
    database->open();
    EXPECT_EQ(errorText([&] { database->setParams({"USER NAME=x"}); }),
              "Cannot perform this operation on an open database");
    database->close();
    database->setParams({"USER NAME=x"});
    EXPECT_EQ(database->params(), QStringList{"USER NAME=x"});
}

TEST_F(DatabaseTest, QueryConnectsItsDatabaseAndAfterConnectRunsOncePerConnection) {
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(countItems("data_base"), 3); // alias compared without case; the role was enabled
    EXPECT_TRUE(database->connected());
    EXPECT_NE(database->handle(), Handle(0));
    EXPECT_EQ(countItems("DATA_BASE"), 3);
    EXPECT_EQ(afterConnectRuns, 1);
}

TEST_F(DatabaseTest, AfterConnectFailureReachesTheCallerAndLeavesTheConnectionOpen) {
    database->setAfterConnect([this](Database&) {
        ++afterConnectRuns;
        exec("Data_Base", "SET ROLE VANTO_USER IDENTIFIED BY \"WRONG\"");
    });
    EXPECT_TRUE(errorText([] {
                    countItems("Data_Base");
                }).starts_with("ORA-01979: missing or invalid password for role"));
    EXPECT_TRUE(database->connected());
    // The same connection serves later statements, without the role and without a second run.
    EXPECT_EQ(errorText([] { countItems("Data_Base"); }), "ORA-00942: table or view does not exist");
    Query dual;
    dual.setDatabaseName("Data_Base");
    dual.setSql("select dummy from dual");
    dual.open();
    EXPECT_EQ(dual.fieldByName("DUMMY").asString(), "X");
    EXPECT_EQ(afterConnectRuns, 1);
}

TEST_F(DatabaseTest, WrongLogonFailsAndStaysClosed) {
    database->setParams({"SERVER NAME=" + path, QStringLiteral("USER NAME=") + kUser, "PASSWORD=nope"});
    EXPECT_EQ(errorText([&] { database->open(); }), "ORA-01017: invalid username/password; logon denied");
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(afterConnectRuns, 0);
}

TEST_F(DatabaseTest, AdoptedHandleIsUsedWithoutOwningItOrRunningAfterConnect) {
    auto host = makeDatabase("Host_Base", Session::defaultSession());
    host->open();
    ASSERT_EQ(afterConnectRuns, 1);

    database->adoptHandle(host->handle());
    EXPECT_TRUE(database->connected());
    EXPECT_EQ(database->handle(), host->handle());
    Query query;
    query.setDatabaseName("Data_Base");
    query.setSql("select codigo from vanto.item");
    query.open(); // runs on the host's session, whose role is enabled
    EXPECT_EQ(query.recordCount(), 3);
    EXPECT_EQ(afterConnectRuns, 1);

    // Releasing closes the adopter's datasets; the owner's connection survives.
    database->close();
    EXPECT_FALSE(query.active());
    EXPECT_FALSE(database->connected());
    EXPECT_TRUE(host->connected());
    EXPECT_EQ(countItems("Host_Base"), 3);
}

TEST_F(DatabaseTest, OwnerClosingTakesTheConnectionFromItsAdopters) {
    auto host = makeDatabase("Host_Base", Session::defaultSession());
    host->open();
    database->adoptHandle(host->handle());
    const Handle handle = host->handle();
    host->close();
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(errorText([&] { database->adoptHandle(handle); }),
              "Database handle owned by a different session");
}

TEST_F(DatabaseTest, HandleOfAnotherSessionOrUnknownIsRefused) {
    Session other(QStringLiteral("Other"));
    auto foreign = makeDatabase("Foreign_Base", other);
    foreign->setAfterConnect({}); // queries resolve their alias in the default session only
    foreign->open();
    EXPECT_EQ(Session::find("other"), &other);
    EXPECT_EQ(Database::find("foreign_base", other), foreign.get());
    EXPECT_EQ(Database::find("Foreign_Base"), nullptr);

    for (const Handle handle : {foreign->handle(), Handle(0), Handle(0x1234)}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(errorText([&] { database->adoptHandle(handle); }),
                  "Database handle owned by a different session");
        EXPECT_FALSE(database->connected());
    }
}

TEST_F(DatabaseTest, ClosingClosesOpenDatasetsAndDestroyedQueriesUnregister) {
    Query kept;
    kept.setDatabaseName("Data_Base");
    kept.setSql("select codigo from vanto.item");
    kept.open();
    {
        auto temporary = std::make_unique<Query>();
        temporary->setDatabaseName("Data_Base");
        temporary->setSql("select nome from vanto.item");
        temporary->open();
    }
    database->close(); // would touch the destroyed query if it were still registered
    EXPECT_FALSE(kept.active());
    EXPECT_FALSE(database->connected());
}

} // namespace
