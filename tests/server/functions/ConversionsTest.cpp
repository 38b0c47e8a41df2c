/*
 * Checks the server's conversion functions by evaluating each expression through FunctionFixture,
 * which runs "SELECT <expression>" on a fresh in-memory session and renders the first column as
 * text, or returns the error message if the statement fails. Each test builds an array of
 * ExpressionCase pairs and passes it to expectAll, which traces and compares every case. The last
 * test first switches the session to the decimal comma and DD/MM/YYYY dates with
 * useBrazilianSettings, so that call has to come before expectAll.
 */
#include "FunctionFixture.h"

namespace server::testing {
namespace {

// Adds nothing to FunctionFixture, so every TEST_F gets its own database and a session attached as
// TESTER by SetUp.
class ConversionsTest : public FunctionFixture {};

TEST_F(ConversionsTest, StoringConvertsToTheColumnType) {
    // Empty text converts to NULL and surrounding spaces are allowed. The number range is bounded
    // between 9.99e125, which is accepted, and 1e126, which overflows. A too-small exponent such
    // as 1e-999 gives 0 instead of an error. Dates are read only in the session format DD-MON-YY,
    // so an ISO-looking text fails as "not a valid month".
    const ExpressionCase cases[] = {
        {"ORA_AS_NUMBER(42)", "42"},
        {"ORA_AS_NUMBER('  12.5 ')", "12.5"},
        {"ORA_AS_NUMBER('')", "NULL"},
        {"ORA_AS_NUMBER('x')", "ORA-01722: invalid number"},
        {"ORA_AS_NUMBER('1e999')", "ORA-01426: numeric overflow"},
        {"ORA_AS_NUMBER(' -1e126 ')", "ORA-01426: numeric overflow"},
        {"ORA_AS_NUMBER('9.99e125')", "9.99E+125"},
        {"ORA_AS_NUMBER('1e-999')", "0"},
        {"ORA_AS_NUMBER(TO_DATE('2024-01-01', 'YYYY-MM-DD'))",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"ORA_AS_NUMBER('2024-01-01 00:00:00')", "ORA-01722: invalid number"},
        {"ORA_AS_DATE(TO_DATE('2024-01-01 13:14:15', 'YYYY-MM-DD HH24:MI:SS'))", "2024-01-01 13:14:15"},
        {"ORA_AS_DATE('2024-01-01 00:00:00')", "ORA-01843: not a valid month"},
        {"ORA_AS_DATE('05-MAR-24')", "2024-03-05 00:00:00"},
        {"ORA_AS_DATE('2024-01-01')", "ORA-01843: not a valid month"},
        {"ORA_AS_DATE(5)", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"ORA_AS_TEXT('')", "NULL"},
        {"ORA_AS_TEXT(7)", "7"},
    };
    expectAll(cases);
}

TEST_F(ConversionsTest, ToCharOfNumbersFollowsTheFormatModel) {
    // The sign takes a leading position, so positive 5 under '00' prints as " 05". When the
    // integer part needs more digits than the model allows, the whole field becomes '#' at model
    // width plus one: '00' gives three of them. 9.999 under '9.99' rounds to 10.00, which needs
    // two integer digits, so it prints five '#'. FM drops the padding but keeps a bare point, so 3
    // gives "3.".
    const ExpressionCase cases[] = {
        {"TO_CHAR(5, '00')", " 05"},
        {"TO_CHAR(-5, '00')", "-05"},
        {"TO_CHAR(123, '00')", "###"},
        {"TO_CHAR(9.999, '9.99')", "#####"},
        {"TO_CHAR(5, '999')", "   5"},
        {"TO_CHAR(-5, '999')", "  -5"},
        {"TO_CHAR(0, '999')", "   0"},
        {"TO_CHAR(1234.567, '9,999.99')", " 1,234.57"},
        {"TO_CHAR(234.5, '9,999.99')", "   234.50"},
        {"TO_CHAR(0.5, '990.99')", "   0.50"},
        {"TO_CHAR(0.5, '9.99')", "  .50"},
        {"TO_CHAR(2.345, '9.99')", " 2.35"},
        {"TO_CHAR(3.5, 'FM990.99')", "3.5"},
        {"TO_CHAR(3, 'FM9.99')", "3."},
        {"TO_CHAR(-1234.5, 'FM9G999D00')", "-1,234.50"},
        {"TO_CHAR(5, '9X9')", "ORA-01481: invalid number format model"},
        {"TO_CHAR('abc', '99')", "ORA-01722: invalid number"},
    };
    expectAll(cases);
}

TEST_F(ConversionsTest, ToCharWithoutFormatUsesTheSessionSettings) {
    // With no format, numbers print with no leading zero (".3", "-.5") and dates use the session's
    // DD-MON-YY. A text passes through unchanged, but a text with a format model is read as a
    // number and fails.
    const ExpressionCase cases[] = {
        {"TO_CHAR(ORA_ADD(0.1, 0.2))", ".3"},
        {"TO_CHAR(-0.5)", "-.5"},
        {"TO_CHAR(10.5)", "10.5"},
        {"TO_CHAR(1234)", "1234"},
        {"TO_CHAR(NULL)", "NULL"},
        {"TO_CHAR('abc')", "abc"},
        {"TO_CHAR(TO_DATE('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'))", "05-MAR-24"},
        {"TO_CHAR(TO_DATE('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'), 'DD/MM/YYYY HH24:MI')",
         "05/03/2024 14:07"},
        // A text that reads like a date is text.
        {"TO_CHAR('2024-03-05 14:07:09')", "2024-03-05 14:07:09"},
        {"TO_CHAR('2024-03-05 14:07:09', 'DD/MM/YYYY HH24:MI')", "ORA-01722: invalid number"},
    };
    expectAll(cases);
}

TEST_F(ConversionsTest, ToDateAndToNumberReadText) {
    // TO_DATE without a model also expects DD-MON-YY. Year 0 and 31 February are refused. A number
    // argument is read by its digits against the model. TO_NUMBER with a model drops the group
    // separators, and trailing junk after an exponent is reported as an invalid number rather than
    // as an overflow.
    const ExpressionCase cases[] = {
        {"TO_DATE('05/03/2024', 'DD/MM/YYYY')", "2024-03-05 00:00:00"},
        {"TO_DATE('05-MAR-24')", "2024-03-05 00:00:00"},
        {"TO_DATE('2024-03-05 10:00:00')", "ORA-01843: not a valid month"},
        {"TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS')", "9999-12-31 23:59:59"},
        {"TO_DATE('00/01/0000', 'DD/MM/YYYY')",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"TO_DATE(20240305, 'YYYYMMDD')", "2024-03-05 00:00:00"},
        {"TO_DATE('', 'DD/MM/YYYY')", "NULL"},
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"TO_NUMBER('12.5')", "12.5"},
        {"TO_NUMBER('1,234.5', '9,999.9')", "1234.5"},
        {"TO_NUMBER('x')", "ORA-01722: invalid number"},
        {"TO_NUMBER('1e999')", "ORA-01426: numeric overflow"},
        {"TO_NUMBER('-1e999', '9D9')", "ORA-01426: numeric overflow"},
        {"TO_NUMBER('1e999x')", "ORA-01722: invalid number"},
    };
    expectAll(cases);
}

TEST_F(ConversionsTest, DecimalCommaSessionReadsAndWritesItsOwnFormats) {
    // This changes the session state attached in SetUp, so it affects only the expressions
    // evaluated after it.
    useBrazilianSettings();
    // Text conversions now write and read only the comma, so '1234.5' is refused. Results returned
    // as numbers still render with a point, as in "2.5". G and D follow the session, while a
    // literal ',' or '.' in a model prints as written. Dates in concatenation and in ORA_AS_DATE
    // use DD/MM/YYYY.
    const ExpressionCase cases[] = {
        {"TO_CHAR(3.5)", "3,5"},
        {"ORA_AS_TEXT(0.5)", ",5"},
        {"ORA_CONCAT('x', 0.5)", "x,5"},
        {"ORA_CONCAT('x', -1.25)", "x-1,25"},
        {"ORA_AS_NUMBER('1234,5')", "1234.5"},
        {"ORA_AS_NUMBER('1234.5')", "ORA-01722: invalid number"},
        {"ORA_ADD('1,5', 1)", "2.5"},
        {"ORA_CONCAT('em ', TO_DATE('2024-03-05 10:00', 'YYYY-MM-DD HH24:MI'))", "em 05/03/2024"},
        {"ORA_CONCAT('em ', '2024-03-05 00:00:00')", "em 2024-03-05 00:00:00"},
        {"ORA_AS_DATE('05/03/2024')", "2024-03-05 00:00:00"},
        {"TO_CHAR(1234.5, 'FM9G999D00')", "1.234,50"},
        {"TO_CHAR(1234.5, 'FM9,999.00')", "1,234.50"},
    };
    expectAll(cases);
}

} // namespace
} // namespace server::testing
