// Cancelling the statement a connection runs: from another thread while it runs, through a Database
// that adopted the connection, and between the rows of a result being read.
#include "ServerFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace platform::db;

namespace {

const char* const kCancelled = "ORA-01013: user requested cancel of current operation";
const QString kRunawayCount = QStringLiteral(
    "with n (i) as (select 1 from dual union all select i + 1 from n) select count(*) n from n");

class CancelTest : public ServerFixture {
protected:
    int itemCount(const QString& alias) {
        Query query;
        query.setDatabaseName(alias);
        query.setSql(QStringLiteral("select count(*) n from vanto.item"));
        query.open();
        return query.fieldByName(QStringLiteral("N")).asInteger();
    }
};

TEST_F(CancelTest, ACancelFromAnotherThreadStopsTheRunningStatementAndNothingAfterIt) {
    auto adopter = std::make_unique<Database>();
    adopter->setDatabaseName(QStringLiteral("Adopter"));
    database->open();
    adopter->adoptHandle(database->handle());
    const struct {
        const char* what;
        Database& cancelVia;
    } cases[] = {{"the owner", *database}, {"a Database that adopted the connection", *adopter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Query runaway;
        runaway.setDatabaseName(QStringLiteral("Data_Base"));
        runaway.setSql(kRunawayCount);
        // The statement's start cannot be seen from here: cancel until it has stopped.
        std::atomic<bool> stopped = false;
        std::thread canceller([&] {
            while (!stopped) {
                c.cancelVia.cancel();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        try {
            runaway.open();
            ADD_FAILURE() << "not cancelled";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), kCancelled);
            EXPECT_TRUE(e.context().contains(QStringLiteral("with n (i) as"))) << e.context().toStdString();
        }
        stopped = true;
        canceller.join();
        EXPECT_FALSE(runaway.active());

        c.cancelVia.cancel(); // nothing runs: aims at the statement that has ended
        EXPECT_EQ(itemCount(QStringLiteral("Data_Base")), 3);
    }
}

TEST_F(CancelTest, ACancelBetweenRowsStopsTheReadingOfThem) {
    Query rows;
    rows.setDatabaseName(QStringLiteral("Data_Base"));
    rows.setSql(
        QStringLiteral("with n (i) as (select 1 from dual union all select i + 1 from n) select i from n"));
    rows.setCacheLimit(1 << 20); // were the cancel lost, the rows would end with running out of room
    rows.open();
    rows.next();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("I")).asInteger(), 2);
    database->cancel();
    try {
        for (;;)
            rows.next();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), kCancelled);
    }
    EXPECT_EQ(itemCount(QStringLiteral("Data_Base")), 3);
}

} // namespace
