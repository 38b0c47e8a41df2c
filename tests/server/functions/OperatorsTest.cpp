/*
 * Checks the server's arithmetic, comparison, concatenation and pseudo-column functions through
 * FunctionFixture's eval, each expression run as a SELECT on a fresh in-memory session. Most tests
 * pass an ExpressionCase array to expectAll. The first test holds Session::InternalAccess for its
 * whole scope so typeof is allowed. The last test fixes the server clock with setServerClock and
 * clears it with an empty function before its next check.
 */
#include "FunctionFixture.h"

#include "server/Clock.h"

namespace server::testing {
namespace {

class OperatorsTest : public FunctionFixture {};

TEST_F(OperatorsTest, ArithmeticIsDecimalAndKeepsIntegersExact) {
    // typeof is no function of the dialect: these checks run with the server's own rights.
    Session::InternalAccess owner(*Session::of(db()));
    // A division that comes out whole stays an integer. Otherwise 15 significant digits are
    // printed, as in 1/3. A result is accepted however large it is if 15 significant digits write
    // it, as with 1e25 or 1000000000000000. It overflows if it needs more, as with 99999999
    // squared, 9999999800000001, or 1e20 + 1. NULL and empty text give NULL, and a spaced numeric
    // text is read as a number.
    const ExpressionCase cases[] = {
        {"ORA_ADD(1, 2)", "3"},
        {"ORA_DIV(7, 2)", "3.5"},
        {"typeof(ORA_DIV(6, 2))", "integer"},
        {"ORA_DIV(1, 3)", "0.333333333333333"},
        {"ORA_ADD(0.1, 0.2)", "0.3"},
        {"ORA_ADD(0.1, 0.2) = 0.3", "1"},
        {"ORA_SUB(ORA_SUB(0.3, 0.1), 0.2)", "0"},
        {"ORA_MUL(1.1, 3)", "3.3"},
        {"ORA_ADD(999999999999998, 1)", "999999999999999"},
        {"ORA_ADD(999999999999999, 1)", "1000000000000000"},
        {"ORA_MUL(1e20, 1e5)", "10000000000000000000000000"},
        // Whole results of more digits than held would print rounded, as if exact.
        {"ORA_ADD(9007199254740993, 1)", "ORA-01426: numeric overflow"},
        {"ORA_ADD(9223372036854775807, 1)", "ORA-01426: numeric overflow"},
        {"ORA_ADD(1e20, 1)", "ORA-01426: numeric overflow"},
        {"ORA_MUL(99999999, 99999999)", "ORA-01426: numeric overflow"},
        {"ORA_ADD(NULL, 1)", "NULL"},
        {"ORA_MUL('', 2)", "NULL"},
        {"ORA_ADD(' 1.5 ', 1)", "2.5"},
        {"ORA_ADD('abc', 1)", "ORA-01722: invalid number"},
        {"ORA_DIV(1, 0)", "ORA-01476: divisor is equal to zero"},
        {"ORA_DIV(1, 0.0)", "ORA-01476: divisor is equal to zero"},
    };
    expectAll(cases);
}

// Numbers compare at the server's 15 significant digits; against zero, by their sign alone, however
// small or large they are.
TEST_F(OperatorsTest, NumbersCompareAtTheServersPrecisionAndWithZeroByTheirSign) {
    // ORA_CMP returns -1, 0 or 1 as the first argument is less than, equal to or greater than the
    // second. That is why a positive subnormal like 1e-320 still ranks above zero.
    const ExpressionCase cases[] = {
        {"ORA_CMP(0.1 + 0.2, 0.3)", "0"},         // 0.30000000000000004 held as 0.3
        {"ORA_CMP(0.1 + 0.2 - 0.3, 0)", "1"},     // 5.55e-17 is no zero
        {"ORA_CMP(0, 0.1 + 0.2 - 0.3)", "-1"},
        {"ORA_CMP(-5.5, 0)", "-1"},
        {"ORA_CMP(0.0, -5.5)", "1"},
        {"ORA_CMP(-1e-300, 0.0)", "-1"},
        {"ORA_CMP(0, 1e-320)", "-1"},
        {"ORA_CMP(1e120, 0)", "1"},
        {"ORA_CMP(-0.0, 0)", "0"},
        {"ORA_CMP(0.0, 0)", "0"},
        {"ORA_CMP(2, 2.0000000000000004)", "0"},
    };
    expectAll(cases);
}

// A double a rounding step above a whole number (no literal of the dialect holds one: it has more
// digits than the server's numbers keep) rounds up to that number, not past it.
TEST_F(OperatorsTest, CeilOfAValueWithinRoundingOfAWholeNumberIsThatNumber) {
    // Looking only at the raw double, which lies above 3, would give 4.
    const ExpressionCase cases[] = {{"CEIL(3.0000000000000004)", "3"}};
    expectAll(cases);
}

TEST_F(OperatorsTest, DateArithmeticCountsDays) {
    // A number added to a date counts days in either order: 0.25 is 6 hours and 1/3.0 is 8 hours.
    // Subtracting two dates gives days: 2024-03-01 12:00 minus 2024-02-28 00:00 spans 29 February,
    // giving 2.5. Results outside years 1 to 9999 raise the year-range error. Text is not taken as
    // a date here, and multiplying a date is refused.
    const ExpressionCase cases[] = {
        {"ORA_ADD(TO_DATE('2024-01-31 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1)", "2024-02-01 10:00:00"},
        {"ORA_ADD(0.25, TO_DATE('2024-01-31 00:00:00', 'YYYY-MM-DD HH24:MI:SS'))", "2024-01-31 06:00:00"},
        {"ORA_ADD(TO_DATE('2024-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1 / 3.0)", "2024-01-01 08:00:00"},
        {"ORA_SUB(TO_DATE('2024-03-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1)", "2024-02-29 00:00:00"},
        {"ORA_SUB(TO_DATE('2024-03-01 12:00:00', 'YYYY-MM-DD HH24:MI:SS'), TO_DATE('2024-02-28 00:00:00', "
         "'YYYY-MM-DD HH24:MI:SS'))",
         "2.5"},
        {"ORA_ADD(TO_DATE('2024-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), TO_DATE('2024-01-01 00:00:00', "
         "'YYYY-MM-DD HH24:MI:SS'))",
         "ORA-00975: date + date not allowed"},
        {"ORA_SUB(1, TO_DATE('2024-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'))",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"ORA_ADD(TO_DATE('9999-12-31', 'YYYY-MM-DD'), 1)",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ORA_SUB(TO_DATE('01-01-0001', 'DD-MM-YYYY'), 2000000)",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ORA_ADD(TO_DATE('2024-01-01', 'YYYY-MM-DD'), 1e100)",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ORA_ADD('2024-01-31 10:00:00', 1)", "ORA-01722: invalid number"},
        {"ORA_MUL(TO_DATE('2024-01-01 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 2)",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
    };
    expectAll(cases);
}

TEST_F(OperatorsTest, ConcatenationSkipsNullsAndConvertsValues) {
    // NULL and empty operands are skipped, and a result with nothing left is NULL. Numbers are
    // written as TO_CHAR writes them without a format (".3"). Dates use the session's DD-MON-YY,
    // while an ISO-looking text stays text.
    const ExpressionCase cases[] = {
        {"ORA_CONCAT(ORA_CONCAT('a', NULL), 'b')", "ab"},
        {"ORA_CONCAT(NULL, NULL)", "NULL"},
        {"ORA_CONCAT('', '')", "NULL"},
        {"ORA_CONCAT('n=', ORA_ADD(0.1, 0.2))", "n=.3"},
        {"ORA_CONCAT('n=', -0.5)", "n=-.5"},
        {"ORA_CONCAT('n=', 0)", "n=0"},
        {"ORA_CONCAT('d=', '2024-03-05 00:00:00')", "d=2024-03-05 00:00:00"}, // text, not a date
        {"ORA_CONCAT('d=', TO_DATE('2024-03-05 00:00:00', 'YYYY-MM-DD HH24:MI:SS'))", "d=05-MAR-24"},
    };
    expectAll(cases);
}

TEST_F(OperatorsTest, PseudoColumnsComeFromTheSessionAndTheServerClock) {
    // The fixed time carries 500 ms, which ORA_SYSDATE drops, keeping whole seconds.
    setServerClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 500)); });
    EXPECT_EQ(eval("ORA_SYSDATE()"), QStringLiteral("2024-03-05 14:07:09"));
    // The clock is cleared before the next check; ORA_USER gives the account attached in SetUp.
    setServerClock({});
    EXPECT_EQ(eval("ORA_USER()"), QStringLiteral("TESTER"));
}

} // namespace
} // namespace server::testing
