#include "FunctionFixture.h"

namespace server::testing {
namespace {

class SumTest : public FunctionFixture {
protected:
    void SetUp() override {
        FunctionFixture::SetUp();
        state().roleEnabled = true;
    }
};

TEST_F(SumTest, ManyCentsSumToExactCents) {
    EXPECT_EQ(query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                    "SELECT SUM(0.01) FROM n"),
              QStringLiteral("1000"));
}

TEST_F(SumTest, AggregateCases) {
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT SUM(x) FROM (SELECT 1 AS x) WHERE x > 5", "NULL"},
        {"SELECT SUM(NULL) FROM (SELECT 1 UNION ALL SELECT 2)", "NULL"},
        {"SELECT typeof(SUM(x)) FROM (SELECT 1 AS x UNION ALL SELECT 2)", "integer"},
        {"SELECT SUM(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)", "9223372036854780000"},
        {"SELECT SUM(x) FROM (SELECT 0.1 AS x UNION ALL SELECT 0.2 UNION ALL SELECT NULL)", "0.3"},
        {"SELECT SUM(x) FROM (SELECT 'abc' AS x)", "ORA-01722: invalid number"},
        {"SELECT SUM(x) OVER () FROM (SELECT 1 AS x UNION ALL SELECT 2 UNION ALL SELECT 3.5)", "6.5|6.5|6.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(query(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected));
    }
}

TEST_F(SumTest, SlidingFrameRemovesRowsThatLeaveIt) {
    EXPECT_EQ(query("SELECT SUM(x) OVER (ORDER BY i ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM "
                    "(SELECT column1 AS i, column2 AS x FROM "
                    "(VALUES (1, 0.1), (2, 0.2), (3, 0.3), (4, NULL), (5, NULL)))"),
              QStringLiteral("0.1|0.3|0.5|0.3|NULL"));
}

} // namespace
} // namespace server::testing
