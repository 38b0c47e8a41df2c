// Cancelling a statement on PostgreSQL: from another thread while it runs it stops with the
// server's cancel error, as on the embedded server, and the connection goes on.
#include "PostgresServerFixture.h"

#include "platform/db/DatabaseError.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace platform::db;

namespace {

const char* const kCancelled = "ORA-01013: user requested cancel of current operation";

class PostgresCancelTest : public PostgresServerFixture {};

TEST_F(PostgresCancelTest, ACancelFromAnotherThreadStopsTheRunningStatementAndNothingAfterIt) {
    // A minute of sleep that ends without an error unless cancelled.
    auto slow = query(QStringLiteral("select pg_sleep(60) slept from dual"));
    std::atomic<bool> stopped = false;
    // The statement's start cannot be seen from here: cancel until it has stopped.
    std::thread canceller([&] {
        while (!stopped) {
            m_data->cancel();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    try {
        slow->open();
        ADD_FAILURE() << "not cancelled";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), kCancelled);
    }
    stopped = true;
    canceller.join();

    m_data->cancel(); // nothing runs: aims at the statement that has ended
    auto next = query(QStringLiteral("select 7 n from dual"));
    next->open();
    EXPECT_EQ(next->fieldByName(QStringLiteral("N")).asInteger(), 7);
}

TEST_F(PostgresCancelTest, WhileAStatementRunsTheCallersHookRunsAndCanCancelIt) {
    // A window waiting on the chain keeps painting through the hook and stops it from there.
    const std::thread::id caller = std::this_thread::get_id();
    int looks = 0;
    bool elsewhere = false;
    m_data->setWhileRunning([&] {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        if (++looks == 5) m_data->cancel();
    });
    auto slow = query(QStringLiteral("select pg_sleep(60) slept from dual"));
    try {
        slow->open();
        ADD_FAILURE() << "not cancelled";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), kCancelled);
    }
    EXPECT_GE(looks, 5);
    EXPECT_FALSE(elsewhere);

    // With the hook still set, a statement gives its rows as without it.
    auto next = query(QStringLiteral("select 7 n from dual union all select 8 from dual"));
    next->open();
    EXPECT_EQ(next->fieldByName(QStringLiteral("N")).asInteger(), 7);
    next->next();
    EXPECT_EQ(next->fieldByName(QStringLiteral("N")).asInteger(), 8);
    m_data->setWhileRunning({});
}

} // namespace
