// Functions of the dialect evaluated as a client asks for them, on each server.
#include "support/StatementCases.h"

namespace {

// The fixture and its parameters come from StatementCasesTest.
class NumberAndDateFunctionsTest : public StatementCasesTest {};

TEST_P(NumberAndDateFunctionsTest, RoundAndTruncOnNumbers) {
    // ROUND takes halves away from zero (-2.5 gives -3), and negative places round left of the
    // point (1234.5678 at -2 gives 1200). A text argument is read as a number. TRUNC cuts toward
    // zero, so -2.7 gives -2.
    expectValues({
        {"ROUND(2.345, 2)", "2.35"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(5)", "5"},
        {"ROUND('2.5')", "3"},
        {"ROUND(NULL, 1)", "NULL"},
        {"TRUNC(2.999, 2)", "2.99"},
        {"TRUNC(-2.7)", "-2"},
        {"TRUNC(1234, -2)", "1200"},
    });
}

TEST_P(NumberAndDateFunctionsTest, RoundAndTruncOnDates) {
    // With no unit, TRUNC goes to midnight, while 'MM' and 'YYYY' go to the first day of the month
    // or year. ROUND turns over at noon: 12:00:00 moves to the next day and 11:59:59 stays. An
    // unknown unit is an error.
    expectValues({
        {"TRUNC(TO_DATE('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'))", "2024-03-05 00:00:00"},
        {"TRUNC(TO_DATE('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'), 'MM')", "2024-03-01 00:00:00"},
        {"TRUNC(TO_DATE('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'), 'YYYY')", "2024-01-01 00:00:00"},
        {"ROUND(TO_DATE('2024-03-05 12:00:00', 'YYYY-MM-DD HH24:MI:SS'))", "2024-03-06 00:00:00"},
        {"ROUND(TO_DATE('2024-03-05 11:59:59', 'YYYY-MM-DD HH24:MI:SS'))", "2024-03-05 00:00:00"},
        {"TRUNC(TO_DATE('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'), 'XX')",
         "ORA-01899: bad precision specifier"},
    });
}

TEST_P(NumberAndDateFunctionsTest, ArithmeticFunctions) {
    // MOD keeps the sign of the dividend (-7 mod 3 gives -1). A zero divisor returns the dividend.
    // MOD(0.3, 0.1) gives exactly 0 despite binary fractions.
    expectValues({
        {"ABS(-3)", "3"},
        {"ABS(-2.5)", "2.5"},
        {"MOD(7, 3)", "1"},
        {"MOD(-7, 3)", "-1"},
        {"MOD(7, 0)", "7"},
        {"MOD(0.3, 0.1)", "0"},
        {"MOD(5.5, 2)", "1.5"},
        {"FLOOR(-2.5)", "-3"},
        {"CEIL(2.1)", "3"},
        {"SIGN(-0.5)", "-1"},
        {"SIGN(0)", "0"},
        {"ABS('x')", "ORA-01722: invalid number"},
    });
}

TEST_P(NumberAndDateFunctionsTest, MonthArithmeticKeepsTheLastDay) {
    // A date on the last day of its month lands on the last day of the target month. So 2024-01-31
    // plus one month gives 2024-02-29, and 2024-02-29 plus one gives 2024-03-31. The time of day
    // is kept, by LAST_DAY as well.
    expectValues({
        {"ADD_MONTHS(TO_DATE('2024-01-31 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1)", "2024-02-29 10:00:00"},
        {"ADD_MONTHS(TO_DATE('2024-02-29 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 12)", "2025-02-28 00:00:00"},
        {"ADD_MONTHS(TO_DATE('2024-02-29 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1)", "2024-03-31 00:00:00"},
        {"ADD_MONTHS(TO_DATE('2024-03-15 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), -3)", "2023-12-15 00:00:00"},
        {"LAST_DAY(TO_DATE('2023-02-10 08:00:00', 'YYYY-MM-DD HH24:MI:SS'))", "2023-02-28 08:00:00"},
        {"ADD_MONTHS(5, 1)", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(NumberAndDateFunctionsTest);

} // namespace
