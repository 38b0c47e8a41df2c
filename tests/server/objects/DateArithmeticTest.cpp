// Days added to and taken from dates as a client sends them, on each server: whole numbers of days
// of any kind (a literal, a count) as well as fractions.
#include "support/StatementCases.h"

namespace {

class DateArithmeticTest : public StatementCasesTest {};

TEST_P(DateArithmeticTest, DaysAreAddedAndTakenWholeOrInFractions) {
    expectValues({
        {"1 + to_date('28/02/2026', 'DD/MM/YYYY')", "2026-03-01 00:00:00"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') - 0.25", "2025-12-31 18:00:00"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') + 10000000000", "ORA-01841"},
        {"trunc(sysdate) - trunc(sysdate - 1)", "1"},
        {"sysdate - sysdate", "0"},
        {"to_date('01/01/2026', 'DD/MM/YYYY') - to_date('02/01/2026', 'DD/MM/YYYY')", "-1"},
    });
    // A count of days from a query.
    expectRows({{"select to_date('01/01/2026', 'DD/MM/YYYY') + count(*) from dual", "2026-01-02 00:00:00"}});
}

INSTANTIATE_ON_BOTH_SERVERS(DateArithmeticTest);

} // namespace
