/*
 * Tests clause_markers::sortedByColumn, which rewrites a statement held as a list of lines so that
 * it sorts by a clicked column title, and quotedIdentifier, which quotes that title. Each
 * parameterized case feeds every click's result into the next call, so a later click sees the
 * lines an earlier one wrote. The expected lists show the rule. Entries are first split at line
 * breaks. From the last line starting with the ORDER BY marker onward, everything is replaced by
 * the marker and one ORDER BY line. Without such a line, a WHERE marker, an ORDER BY marker and
 * the ORDER BY line are appended, even after an existing WHERE marker.
 */
#include "data/ClauseMarkers.h"

#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// W and O are the exact marker lines the rewrite writes and searches for. Expected lists use them
// so each marker is spelled in one place.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

struct SortCase {
    const char* name;
    QStringList sql;
    QStringList clicks; // field names, in order
    // The whole statement after every click, one entry per line.
    QStringList expected;
};

class TitleSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(TitleSortTest, RewritesOnlyTheSortLines) {
    const SortCase& c = GetParam();
    QStringList sql = c.sql;
    // Applying each click to the previous result is what lets two-click cases prove that a second
    // sort replaces the first. NOME then CODIGO leaves only ORDER BY "CODIGO".
    for (const QString& field : c.clicks)
        sql = clause_markers::sortedByColumn(sql, field);
    EXPECT_EQ(sql, c.expected);
}

// The last argument names each instance after its case, so every name must be letters, digits and
// underscores only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Statements, TitleSortTest,
    ::testing::Values(SortCase{"FirstClickAppendsThreeLines",
                               {"select codigo, nome", "from vanto.item"},
                               {"NOME"},
                               {"select codigo, nome", "from vanto.item", W, O, "ORDER BY \"NOME\""}},
                      SortCase{"SecondClickOnAnotherTitleReplacesTheSort",
                               {"select codigo, nome from vanto.item"},
                               {"NOME", "CODIGO"},
                               {"select codigo, nome from vanto.item", W, O, "ORDER BY \"CODIGO\""}},
                      SortCase{"SameTitleTwiceGivesTheSameStatement",
                               {"select a from t"},
                               {"A", "A"},
                               {"select a from t", W, O, "ORDER BY \"A\""}},
                      SortCase{"MarkerOnTheFirstLineCounts",
                               {O + " select a from t", "where a > 1"},
                               {"A"},
                               {O, "ORDER BY \"A\""}},
                      SortCase{"BlankLinesAfterTheMarkerGo",
                               {"select a, b from t", W, O, "ORDER BY \"A\"", "", "  "},
                               {"B"},
                               {"select a, b from t", W, O, "ORDER BY \"B\""}},
                      SortCase{"TheLastMarkerLineCounts",
                               {"select a from t", O, "-- kept", O, "ORDER BY \"A\""},
                               {"B"},
                               {"select a from t", O, "-- kept", O, "ORDER BY \"B\""}},
                      SortCase{"WhereMarkerAlreadyThereIsKept",
                               {"select a from t", W, "where a = 1"},
                               {"A"},
                               {"select a from t", W, "where a = 1", W, O, "ORDER BY \"A\""}},
                      SortCase{"InnerDoubleQuotesAreDoubled",
                               {"select 1 \"A\"\"B\" from dual"},
                               {"A\"B"},
                               {"select 1 \"A\"\"B\" from dual", W, O, "ORDER BY \"A\"\"B\""}},
                      SortCase{
                          "BlanksAndAccentsKeptExactly",
                          {"select razao_social \"Razão Social\" from t"},
                          {"Razão Social"},
                          {"select razao_social \"Razão Social\" from t", W, O, "ORDER BY \"Razão Social\""}},
                      SortCase{"LineBreaksInsideAnEntryAreLines",
                               {"select a\nfrom t\r\n" + O + "\nORDER BY \"A\""},
                               {"B"},
                               {"select a", "from t", O, "ORDER BY \"B\""}},
                      // A search dialog's statement that lost its ORDER BY marker is mended the same way.
                      SortCase{"MissingOrderByMarkerAfterTheWhereMarker",
                               {"select 1 from dual", W},
                               {"X"},
                               {"select 1 from dual", W, W, O, "ORDER BY \"X\""}},
                      SortCase{"EmptyStatement", {}, {"A"}, {W, O, "ORDER BY \"A\""}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(TitleSortRefusalTest, AColumnNameWithALineBreakIsRefused) {
    // Its second line, here a marker, would be taken for a line of the statement by the next sort.
    const QStringList sql{"select a from t"};
    // The three names cover a line feed followed by a marker, a lone carriage return, and a
    // carriage return with line feed. Each must throw for the same one-line statement.
    for (const QString& name : {QStringLiteral("a\n") + O, QStringLiteral("a\rb"), QStringLiteral("a\r\nb")})
        EXPECT_THROW(clause_markers::sortedByColumn(sql, name), std::invalid_argument) << name.toStdString();
}

// Each inner quote is doubled and the whole is wrapped, so a"b""c with three quotes gets six inner
// ones. An empty name still yields a pair of quotes.
TEST(QuotedIdentifier, QuotesAndDoublesInnerQuotes) {
    const std::pair<QString, QString> cases[] = {
        {"NOME", "\"NOME\""}, {"", "\"\""}, {"a\"b\"\"c", "\"a\"\"b\"\"\"\"c\""}, {"Ação", "\"Ação\""}};
    for (const auto& [name, quoted] : cases)
        EXPECT_EQ(clause_markers::quotedIdentifier(name), quoted) << name.toStdString();
}

} // namespace
