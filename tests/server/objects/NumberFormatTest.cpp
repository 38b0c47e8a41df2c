// Numbers as they come out, on each server: TO_CHAR with a format (D and G the session's decimal and
// group characters, other characters as they stand, a number that does not fit # over the whole
// width), and no number beyond the server's range.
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

// The server's NUMBER stays below 1e126 in magnitude, however the value came about.
TEST_P(NumberFormatTest, NumbersBeyondTheServersRangeOverflow) {
    expectValues({
        {"9.9e125", "9.9E+125"},
        {"1e999", "ORA-01426"},
        {"-1e126", "ORA-01426"},
        {"1e100 * 1e100", "ORA-01426"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(NumberFormatTest);

} // namespace
