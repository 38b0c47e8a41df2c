// The statement edits of the search dialogs, without widgets.
#include "lookup/SearchStatement.h"

#include "data/ClauseMarkers.h"

#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

#include <stdexcept>

using lookup::CaseMode;

namespace {

// Operator item as the dialog's list shows it, the raw typed value, and the exact predicate text
// searchPredicate must return.
struct PredicateCase {
    const char* operatorItem;
    const char* value;
    const char* expected;
};

class PredicateTest : public ::testing::TestWithParam<PredicateCase> {};

// "Iniciado", "Finalizado" and "Contendo" become LIKE with % after, before or around the value.
// The comparison items are written as they are. The value is trimmed at both ends, its quotes are
// doubled and one trailing space follows the literal.
TEST_P(PredicateTest, WritesTheValueAsOneQuotedLiteral) {
    const PredicateCase& c = GetParam();
    EXPECT_EQ(lookup::searchPredicate(QString::fromUtf8(c.operatorItem), QString::fromUtf8(c.value)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperator, PredicateTest,
    ::testing::Values(PredicateCase{"Iniciado", "CAN", "LIKE 'CAN%' "},
                      PredicateCase{"Finalizado", "ETA", "LIKE '%ETA' "},
                      PredicateCase{"Contendo", "ane", "LIKE '%ane%' "}, PredicateCase{"=", "1", "= '1' "},
                      PredicateCase{"<", "b", "< 'b' "}, PredicateCase{"<=", "b", "<= 'b' "},
                      PredicateCase{">", "b", "> 'b' "}, PredicateCase{">=", "b", ">= 'b' "},
                      PredicateCase{"<>", "b", "<> 'b' "},
                      // Blanks and control characters at either end go, inner ones stay.
                      PredicateCase{"=", " \t a b \r\n", "= 'a b' "},
                      PredicateCase{"Contendo", "", "LIKE '%%' "}, PredicateCase{"=", "", "= '' "},
                      // Quotes are doubled; everything else stays inside the literal.
                      PredicateCase{"=", "d'Ávila", "= 'd''Ávila' "},
                      PredicateCase{"Iniciado", "'; DELETE vanto.item; --",
                                    "LIKE '''; DELETE vanto.item; --%' "},
                      PredicateCase{"Contendo", "x' OR '1'='1", "LIKE '%x'' OR ''1''=''1%' "},
                      PredicateCase{"Finalizado", "50%_/*", "LIKE '%50%_/*' "}));

// Column name, case mode, operator item, value and the full WHERE line expected.
struct SearchLineCase {
    const char* column;
    CaseMode mode;
    const char* operatorItem;
    const char* value;
    const char* expected;
};

class SearchLineTest : public ::testing::TestWithParam<SearchLineCase> {};

// searchLine prefixes WHERE and puts the column in double quotes, doubling any quote inside it.
// Upper or Lower wraps the column in UPPER( ) or LOWER( ) and changes only a to z in the value,
// e.g. "ação" becomes "AçãO".
TEST_P(SearchLineTest, QuotesTheColumnAndConvertsOnlyAsciiLetters) {
    const SearchLineCase& c = GetParam();
    EXPECT_EQ(lookup::searchLine(QString::fromUtf8(c.column), c.mode, QString::fromUtf8(c.operatorItem),
                                 QString::fromUtf8(c.value)),
              QString::fromUtf8(c.expected));
}

// With AsTyped the column is used bare in quotes; even an empty name becomes the identifier "".
INSTANTIATE_TEST_SUITE_P(
    CaseModes, SearchLineTest,
    ::testing::Values(
        SearchLineCase{"NOME", CaseMode::Upper, "Iniciado", "ação", "WHERE UPPER(\"NOME\") LIKE 'AçãO%' "},
        SearchLineCase{"NOME", CaseMode::Lower, "Iniciado", "AÇÃO", "WHERE LOWER(\"NOME\") LIKE 'aÇÃo%' "},
        SearchLineCase{"NOME", CaseMode::AsTyped, "=", "Ação", "WHERE \"NOME\" = 'Ação' "},
        SearchLineCase{"Descrição", CaseMode::Upper, "Contendo", "x",
                       "WHERE UPPER(\"Descrição\") LIKE '%X%' "},
        SearchLineCase{"a\"b", CaseMode::AsTyped, "<>", "1", "WHERE \"a\"\"b\" <> '1' "},
        SearchLineCase{"", CaseMode::AsTyped, "=", "1", "WHERE \"\" = '1' "}));

// The caller's statement stays one entry, newlines and its own order by included, inside "SELECT *
// FROM (" and ")". The two marker lines follow, then an ORDER BY line holding the trimmed column.
TEST(WrappedStatementTest, WrapsTheStatementAsOneEntryWithMarkersAndTheTrimmedOrderColumn) {
    const QString sql = "select codigo \"Código\"\nfrom vanto.item\nwhere codigo > 0 order by 1";
    EXPECT_EQ(lookup::wrappedStatement(sql, " \tCódigo \n"),
              (QStringList{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"Código\""}));
    // A column that trims to nothing gives no ORDER BY line.
    EXPECT_EQ(lookup::wrappedStatement(sql, " \t"),
              (QStringList{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    // The aliased form names the subquery T and never adds an ORDER BY line.
    EXPECT_EQ(
        lookup::aliasedStatement(sql),
        (QStringList{"SELECT T.*  FROM (", sql, ") T ", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
}

// Each step applies to the lines the step before left.
struct EditStep {
    // Exactly one of search and orderBy is set per step.
    const char* search;  // a search line, or
    const char* orderBy; // a clicked column
    QStringList expected;
};

// withSearchLine puts its line right after the WHERE marker, replacing any earlier one.
// sortedByColumn replaces what follows the ORDER BY marker. Clicking the same column twice gives
// the same line, with no toggling.
TEST(StatementEditsTest, SearchAndSortEachRewriteOnlyTheirOwnLines) {
    const QStringList base{"SELECT * FROM (",      "select * from t",         ")",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Código\""};
    const EditStep steps[] = {
        {"WHERE \"A\" = '1' ",
         nullptr,
         {"SELECT * FROM (", "select * from t", ")", "/* Clausula WHERE */", "WHERE \"A\" = '1' ",
          "/* Clausula ORDER BY */", "ORDER BY \"Código\""}},
        {"WHERE \"B\" = '2' ",
         nullptr,
         {"SELECT * FROM (", "select * from t", ")", "/* Clausula WHERE */", "WHERE \"B\" = '2' ",
          "/* Clausula ORDER BY */", "ORDER BY \"Código\""}},
        {nullptr,
         "NO\"ME",
         {"SELECT * FROM (", "select * from t", ")", "/* Clausula WHERE */", "WHERE \"B\" = '2' ",
          "/* Clausula ORDER BY */", "ORDER BY \"NO\"\"ME\""}},
        {nullptr,
         "NO\"ME",
         {"SELECT * FROM (", "select * from t", ")", "/* Clausula WHERE */", "WHERE \"B\" = '2' ",
          "/* Clausula ORDER BY */", "ORDER BY \"NO\"\"ME\""}},
        {"WHERE \"C\" = '3' ",
         nullptr,
         {"SELECT * FROM (", "select * from t", ")", "/* Clausula WHERE */", "WHERE \"C\" = '3' ",
          "/* Clausula ORDER BY */", "ORDER BY \"NO\"\"ME\""}},
    };
    // Each step edits the lines the previous step returned, not the base.
    QStringList lines = base;
    for (const EditStep& step : steps) {
        lines = step.search ? lookup::withSearchLine(lines, QString::fromUtf8(step.search))
                            : clause_markers::sortedByColumn(lines, QString::fromUtf8(step.orderBy));
        EXPECT_EQ(lines, step.expected);
    }
}

// A marker counts only as a whole entry of its own, so the markers inside the caller's statement
// are left alone.
TEST(StatementEditsTest, MarkersInsideTheCallersStatementDoNotCount) {
    const QString inner = "select * from t /* Clausula WHERE */ /* Clausula ORDER BY */";
    QStringList lines = lookup::aliasedStatement(inner);
    lines = lookup::withSearchLine(lines, "WHERE x");
    lines << " AND ATIVO = 1 ";
    EXPECT_EQ(lines, (QStringList{"SELECT T.*  FROM (", inner, ") T ", "/* Clausula WHERE */", "WHERE x",
                                  "/* Clausula ORDER BY */", " AND ATIVO = 1 "}));
    // Everything after the ORDER BY marker is replaced by the single ORDER BY line, so the
    // appended " AND ATIVO = 1 " is gone.
    EXPECT_EQ(clause_markers::sortedByColumn(lines, "N"),
              (QStringList{"SELECT T.*  FROM (", inner, ") T ", "/* Clausula WHERE */", "WHERE x",
                           "/* Clausula ORDER BY */", "ORDER BY \"N\""}));
}

TEST(StatementEditsTest, AStatementWithoutMarkersIsRefusedBySearch) {
    // Without the WHERE marker line there is nowhere to put the search, and withSearchLine throws
    // std::logic_error.
    EXPECT_THROW(lookup::withSearchLine({"select 1 from dual"}, "WHERE x"), std::logic_error);
}

TEST(TrimmedOfControlsTest, StripsEveryCharacterUpToBlankAtBothEnds) {
    // Every character up to the space, code 0x20, is cut at both ends. Inner controls and 0x7f,
    // which is above the space, stay; all blanks give an empty string.
    EXPECT_EQ(lookup::trimmedOfControls(QString("\x01\x1f a\x02 b \x7f")), QString("a\x02 b \x7f"));
    EXPECT_EQ(lookup::trimmedOfControls(QString(" \t\r\n")), QString());
    // A no-break space is not a blank here.
    EXPECT_EQ(lookup::trimmedOfControls(QString::fromUtf8("\u00a0x")), QString::fromUtf8("\u00a0x"));
}

} // namespace
