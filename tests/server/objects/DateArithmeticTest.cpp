// Days added to and taken from dates, and the extremes of a list, as a client sends them, on each
// server: whole numbers of days as well as fractions, NULL making the extreme unknown.
#include "support/StatementCases.h"

namespace {

constexpr const char* kPgYearWords =
    "PostgreSQL words a date beyond its range as a day not valid for its month";

class DateArithmeticTest : public StatementCasesTest {};

TEST_P(DateArithmeticTest, DaysAreAddedAndTakenWholeOrInFractions) {
    expectValues({
        {"to_date('01/03/2026', 'DD/MM/YYYY') - 1", "2026-02-28 00:00:00"},
        {"to_date('28/02/2026', 'DD/MM/YYYY') + 1", "2026-03-01 00:00:00"},
        {"1 + to_date('28/02/2026', 'DD/MM/YYYY')", "2026-03-01 00:00:00"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') + 1.5", "2026-01-02 12:00:00"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') - 0.25", "2025-12-31 18:00:00"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') + 10000000000", "ORA-01841", kPgYearWords},
        {"trunc(sysdate) - trunc(sysdate - 1)", "1"},
        {"sysdate - sysdate", "0"},
        {"to_date('02/01/2026 12:00:00', 'DD/MM/YYYY HH24:MI:SS') - to_date('01/01/2026', 'DD/MM/YYYY')",
         "1.5"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') - to_date('02/01/2026', 'DD/MM/YYYY')", "-1"},
    });
    // A count of days from a query.
    expectRows({{"select to_date('01/01/2026', 'DD/MM/YYYY') + count(*) from dual", "2026-01-02 00:00:00"}});
}

TEST_P(DateArithmeticTest, AnExtremeOfAListWithNullIsNull) {
    expectValues({
        {"greatest(1, 3, 2)", "3"},
        {"least(3, 1, 2)", "1"},
        {"greatest(1, null)", "NULL"},
        {"least(null, 1)", "NULL"},
        {"greatest('b', 'a', 'c')", "c"},
        {"least('a', 'B')", "B"},
        {"greatest(to_date('01/01/2026', 'DD/MM/YYYY'), to_date('02/01/2026', 'DD/MM/YYYY'))",
         "2026-01-02 00:00:00"},
    });
}

// The server's NUMBER stays below 1e126 in magnitude, however the value came about.
TEST_P(DateArithmeticTest, NumbersBeyondTheServersRangeOverflow) {
    expectValues({
        {"9.9e125", "9.9E+125"},
        {"1e999", "ORA-01426"},
        {"-1e126", "ORA-01426"},
        {"1e100 * 1e100", "ORA-01426"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(DateArithmeticTest);

} // namespace
