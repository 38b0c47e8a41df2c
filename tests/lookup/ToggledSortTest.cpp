// The single-pick dialog's title-click rewrite, without widgets.
#include "lookup/ToggledSort.h"

#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

namespace {

struct SortCase {
    const char* name;
    const char* current;
    const char* field;
    const char* expected;
};

class ToggledSortTest : public ::testing::TestWithParam<SortCase> {};

// The statement is cut at the first "where" and the first "order by", in either case. The text
// before "where" is kept and the condition between the two is trimmed. The rewrite appends " order
// by", the quoted field, a direction and its marker. DESC is written only when the statement
// already carries the ASC marker for the same field.
TEST_P(ToggledSortTest, CutsAtTheFirstWhereAndOrderBy) {
    const SortCase& c = GetParam();
    EXPECT_EQ(lookup::toggledSortStatement(QString::fromUtf8(c.current), QString::fromUtf8(c.field)),
              QString::fromUtf8(c.expected));
}

// The last argument names each instantiation after its case name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggledSortTest,
    ::testing::Values(
        SortCase{"Neither", "select a from t\r\n", "A",
                 "select a from t\r\n order by \"A\" ASC /* ORDER ASC */"},
        SortCase{"WhereOnly", "select a from t\r\nwhere  a = :WordSearch \r\n", "A",
                 "select a from t\r\n where a = :WordSearch order by \"A\" ASC /* ORDER ASC */"},
        SortCase{"OrderByOnly", "select a, b from t order by b\r\n", "A",
                 "select a, b from t  order by \"A\" ASC /* ORDER ASC */"},
        SortCase{"Both", "select a from t WHERE a > 1 ORDER BY a\r\n", "A",
                 "select a from t  where a > 1 order by \"A\" ASC /* ORDER ASC */"},
        SortCase{"SecondClickDescends", "select a from t  where a > 1 order by \"A\" ASC /* ORDER ASC */\r\n",
                 "A", "select a from t   where a > 1 order by \"A\" DESC /* ORDER DESC */"},
        SortCase{"ThirdClickAscends", "select a from t  order by \"A\" DESC /* ORDER DESC */\r\n", "A",
                 "select a from t   order by \"A\" ASC /* ORDER ASC */"},
        SortCase{"OtherColumnAscends", "select a from t  order by \"A\" ASC /* ORDER ASC */\r\n", "B",
                 "select a from t   order by \"B\" ASC /* ORDER ASC */"},
        SortCase{"QuoteInName", "select 1 \"a\"\"b\" from dual\r\n", "a\"b",
                 "select 1 \"a\"\"b\" from dual\r\n order by \"a\"\"b\" ASC /* ORDER ASC */"},
        // A name holding "where" is cut there: the server will refuse the result.
        SortCase{"WhereInsideAName", "select somewhere from t\r\n", "X",
                 "select some where from t order by \"X\" ASC /* ORDER ASC */"},
        // "order by" before "where" (in a subquery): the condition is empty and dropped.
        SortCase{"OrderByBeforeWhere", "select * from (select a from t order by a) where a > 0\r\n", "A",
                 "select * from (select a from t order by a)  order by \"A\" ASC /* ORDER ASC */"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line, the last included, is followed by "\r\n"; an empty list gives an empty string.
TEST(StatementTextTest, EndsEveryLineWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(lookup::statementText({"select a", "from t"}), "select a\r\nfrom t\r\n");
    EXPECT_EQ(lookup::statementText({}), "");
}

} // namespace
