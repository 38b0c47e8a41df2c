// Functions of the dialect evaluated as a client asks for them, on each server.
#include "support/StatementCases.h"

namespace {

// The fixture and its parameters come from StatementCasesTest.
class TextFunctionsTest : public StatementCasesTest {};

TEST_P(TextFunctionsTest, CaseAndLengthWorkOnCharacters) {
    // Case changes apply to accented letters too, and LENGTH counts characters, so 'ação' has 4.
    // Empty text is NULL, so LENGTH('') is NULL. A number is measured as its text: 12.5 becomes
    // "12.5", which is 4 characters.
    expectValues({
        {"UPPER('ação')", "AÇÃO"},
        {"LOWER('ÁGUA')", "água"},
        {"UPPER('')", "NULL"},
        {"LENGTH('ação')", "4"},
        {"LENGTH('')", "NULL"},
        {"LENGTH(NULL)", "NULL"},
        {"LENGTH(12.5)", "4"},
    });
}

TEST_P(TextFunctionsTest, SubstrAndInstrCountFromOne) {
    // Position 0 acts as 1, a negative position counts from the end, and a fraction is cut (2.9
    // gives 2). Starting past the end, asking for zero length, or going back past the start gives
    // NULL. INSTR with -1 searches backward from the end and finds "an" at 4.
    expectValues({
        {"SUBSTR('abcdef', 2, 3)", "bcd"},
        {"SUBSTR('abcdef', 0, 2)", "ab"},
        {"SUBSTR('abcdef', -2)", "ef"},
        {"SUBSTR('abcdef', 7)", "NULL"},
        {"SUBSTR('abcdef', 3, 0)", "NULL"},
        {"SUBSTR('abc', -5)", "NULL"},
        {"SUBSTR('ação', 2, 2)", "çã"},
        {"SUBSTR('abcdef', 2.9, 2)", "bc"},
        {"INSTR('banana', 'an')", "2"},
        {"INSTR('banana', 'an', 3)", "4"},
        {"INSTR('banana', 'an', 1, 2)", "4"},
        {"INSTR('banana', 'an', -1)", "4"},
        {"INSTR('banana', 'x')", "0"},
        {"INSTR('banana', NULL)", "NULL"},
    });
}

TEST_P(TextFunctionsTest, PaddingTrimmingAndReplacingNeverLeaveAnEmptyString) {
    // Any result that would be empty is NULL: padding to 0, trimming only spaces, or replacing
    // every character away. LPAD shorter than the text keeps its left part. A NULL search string
    // leaves the text unchanged, and a NULL replacement deletes the matches.
    expectValues({
        {"LPAD('7', 3, '0')", "007"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"LPAD('abcdef', 3)", "abc"},
        {"LPAD('a', 3)", "  a"},
        {"LPAD('a', 0)", "NULL"},
        {"TRIM('  a b  ')", "a b"},
        {"TRIM('   ')", "NULL"},
        {"LTRIM('  a ')", "a "},
        {"RTRIM(' a  ')", " a"},
        {"LTRIM('xxa', 'x')", "a"},
        {"REPLACE('banana', 'a', 'o')", "bonono"},
        {"REPLACE('aaa', 'a')", "NULL"},
        {"REPLACE('abc', NULL)", "abc"},
        {"REPLACE('abc', 'b', NULL)", "ac"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(TextFunctionsTest);

} // namespace
