// Results larger than what the client reads at a time: rows arrive as they are used, a forward-only
// query holds a bounded part of them, and what the client may hold has a limit that ends in the
// server's error, not in the process running out of memory.
#include "ServerFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

using namespace platform::db;

namespace {

constexpr int kRows = 1000; // about four windows

// kRows rows numbered from 1, each with a text of 200 characters.
const QString kNumbers =
    QStringLiteral("with n (i) as (select 1 from dual union all select i + 1 from n where i < %1)\n"
                   "select i, rpad('x', 200, 'x') texto from n order by i")
        .arg(kRows);

class LargeResultTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        query.setDatabaseName("Data_Base");
        query.setSql(kNumbers);
    }
    // Reads from the current row to the end, checking that the numbers come in order.
    void readInOrderFrom(int expected) {
        for (; !query.eof(); query.next(), ++expected)
            ASSERT_EQ(query.fieldByName("I").asInteger(), expected);
        EXPECT_EQ(expected, kRows + 1);
    }

    Query query;
};

TEST_F(LargeResultTest, RowsArriveAsTheyAreReadAndStayForGoingBack) {
    query.open();
    EXPECT_LT(query.fetchedCount(), kRows);
    EXPECT_FALSE(query.allFetched());
    readInOrderFrom(1);
    EXPECT_TRUE(query.allFetched());
    EXPECT_EQ(query.recordCount(), kRows);

    query.first();
    EXPECT_EQ(query.fieldByName("I").asInteger(), 1);
    EXPECT_EQ(query.fields().at(0)->valueAt(kRows - 1).toInt64(), kRows);
}

TEST_F(LargeResultTest, RecordCountReadsTheRestWhereverTheQueryStands) {
    query.open();
    query.next();
    EXPECT_EQ(query.recordCount(), kRows);
    EXPECT_EQ(query.fetchedCount(), kRows);
    EXPECT_EQ(query.recNo(), 2);
    EXPECT_EQ(query.fieldByName("I").asInteger(), 2);
    query.last();
    EXPECT_EQ(query.fieldByName("I").asInteger(), kRows);
}

TEST_F(LargeResultTest, AForwardOnlyQueryReadsEverythingInBoundedMemoryAndRefusesToGoBack) {
    // The limit is far below the whole result: only a forward-only reading stays under it.
    query.setCacheLimit(400 * 1024);
    query.setForwardOnly(true);
    query.open();
    EXPECT_EQ(query.recordCount(), kRows); // counted, not held
    EXPECT_LT(query.fetchedCount(), kRows);
    readInOrderFrom(1);
    EXPECT_EQ(query.recordCount(), kRows);

    for (const auto& [what, move] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"first", [&] { query.first(); }},
             {"prior, row after row",
              [&] {
                  while (!query.bof())
                      query.prior();
              }},
             {"a row passed", [&] { query.fields().at(0)->valueAt(0); }},
         }) {
        SCOPED_TRACE(what);
        try {
            move();
            ADD_FAILURE() << "went back";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), "Cannot move back in a forward-only query: open it again");
        }
    }

    query.close();
    query.open(); // reading again means running it again
    readInOrderFrom(1);
}

TEST_F(LargeResultTest, HoldingMoreThanTheLimitFailsAsTheServerOutOfMemory) {
    query.setCacheLimit(400 * 1024);
    query.open();
    try {
        query.recordCount();
        FAIL() << "no exception";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-04030: out of process memory");
        EXPECT_TRUE(e.context().contains("with n (i) as")) << e.context().toStdString();
    }
    // The rows held stay readable; reading on fails the same way.
    EXPECT_EQ(query.fieldByName("I").asInteger(), 1);
    query.next();
    EXPECT_EQ(query.fieldByName("I").asInteger(), 2);
    EXPECT_THROW(query.last(), DatabaseError);
    EXPECT_THROW(query.fetchMore(), DatabaseError);
}

TEST_F(LargeResultTest, ARowThatFailsLaterFailsWhenItIsReached) {
    query.setSql(
        QStringLiteral("with n (i) as (select 1 from dual union all select i + 1 from n where i < %1)\n"
                       "select i, to_number(decode(i, %1, 'x', i)) v from n")
            .arg(kRows));
    query.open(); // the first rows are fine
    try {
        query.last();
        FAIL() << "no exception";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("ORA-01722")) << e.what();
        EXPECT_TRUE(e.context().contains("with n (i) as")) << e.context().toStdString();
    }
}

TEST_F(LargeResultTest, TheTableModelShowsWhatWasReadAndAsksForMore) {
    QueryTableModel model(&query);
    query.open();
    const int first = model.rowCount();
    EXPECT_EQ(first, query.fetchedCount());
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_GT(model.rowCount(), first);
    EXPECT_EQ(model.data(model.index(model.rowCount() - 1, 0)).toString(), QString::number(model.rowCount()));

    query.recordCount(); // reading elsewhere shows in the model
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
}

} // namespace
