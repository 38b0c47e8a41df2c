// TO_CHAR of a number with a format, on each server: D and G are the session's decimal and group
// characters, other characters are written as they stand, and a number that does not fit is # over
// the whole width.
#include "support/StatementCases.h"

namespace {

class NumberFormatTest : public StatementCasesTest {};

TEST_P(NumberFormatTest, DecimalAndGroupCharactersAreTheSessions) {
    useNlsParameters();
    expectValues({
        {"to_char(123.45, '9G999D99')", "   123,45"},
        {"to_char(1234567.891, '9G999G999D99')", " 1.234.567,89"},
        {"to_char(0.5, '0D00')", " 0,50"},
        {"to_char(123456, 'FM999G999')", "123.456"},
        {"to_char(1.5, 'FM9D99')", "1,5"},
        {"to_char(1234.5, '9,999.99')", " 1,234.50"},
        {"to_char(-5, '00')", "-05"},
        {"'(' || to_char(1, '00') || ')'", "( 01)"},
    });
}

TEST_P(NumberFormatTest, ANumberThatDoesNotFitIsHashesOverTheWholeWidth) {
    expectValues({
        {"to_char(123, '99')", "###"},
        {"to_char(-123, '99')", "###"},
        {"to_char(123, 'FM99')", "###"},
        {"to_char(999.995, '999D99')", "#######"},
        {"to_char(12345678901, '99999999999')", " 12345678901"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(NumberFormatTest);

} // namespace
