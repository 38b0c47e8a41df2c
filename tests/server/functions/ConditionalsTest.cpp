// Functions of the dialect evaluated as a client asks for them, on each server.
#include "support/StatementCases.h"

namespace {

class ConditionalsTest : public StatementCasesTest {};

TEST_P(ConditionalsTest, NvlTreatsTheEmptyStringAsNull) {
    expectValues({
        {"NVL(NULL, 'x')", "x"},
        {"NVL('', 'x')", "x"},
        {"NVL(0, 1)", "0"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"NVL2('', 'a', 'b')", "b"},
        {"NVL2(1, 'a', 'b')", "a"},
    });
}

TEST_P(ConditionalsTest, DecodeMatchesNullsAndConvertsForComparison) {
    expectValues({
        {"DECODE(NULL, NULL, 'x')", "x"},
        {"DECODE(NULL, 1, 'a', 'd')", "d"},
        {"DECODE(1, 1, 'a', 2, 'b')", "a"},
        {"DECODE(2, 1, 'a', 2, 'b')", "b"},
        {"DECODE(3, 1, 'a', 'z')", "z"},
        {"DECODE(3, 1, 'a')", "NULL"},
        {"DECODE(1, '1.0', 'numeric')", "numeric"},
        // A number worked out, compared with whole numbers, giving texts.
        {"DECODE(SIGN(2.5 - 1), 1, 'maior', 'menor')", "maior"},
        {"DECODE(SIGN(0.5 - 1), 1, 'maior', -1, 'menor', 'igual')", "menor"},
        {"DECODE(0.5, 1, 'um')", "NULL"},
        {"DECODE(1, 1.0, 'igual', 'diferente')", "igual"},
        {"DECODE('A', 'a', 'x', 'y')", "y"},
        {"DECODE('x', 1, 'a')", "ORA-01722: invalid number"},
        {"DECODE(1, 1)", "ORA-00938: not enough arguments for function"},
    });
}

TEST_P(ConditionalsTest, GreatestAndLeastCompareAsTheFirstArgument) {
    expectValues({
        {"GREATEST(1, 3, 2)", "3"},
        {"LEAST(1, 3, 2)", "1"},
        {"GREATEST(1, NULL)", "NULL"},
        {"GREATEST('b', 'abc')", "b"},
        {"GREATEST(2, '10')", "10"},
        {"GREATEST('2', 10)", "2"},
        {"LEAST('2024-01-01 00:00:00', '2023-12-31 23:59:59')", "2023-12-31 23:59:59"},
    });
}

// A value compared with zero goes by its sign, however small; NULL meets no comparison.
TEST_P(ConditionalsTest, AComparisonWithZeroGoesByTheSign) {
    expectValues({
        {"CASE WHEN 0.1 + 0.2 - 0.3 <> 0 THEN 'não zero' ELSE 'zero' END", "zero"},
        {"CASE WHEN 0 - 0.000001 < 0 THEN 'menor' ELSE 'não' END", "menor"},
        {"CASE WHEN 0.000001 * 0.000001 > 0 THEN 'maior' ELSE 'não' END", "maior"},
        {"CASE WHEN 0 > 0 - 1e-100 THEN 'maior' ELSE 'não' END", "maior"},
        {"CASE WHEN NULL <> 0 THEN 'sim' ELSE 'não' END", "não"},
    });
}

INSTANTIATE_ON_BOTH_SERVERS(ConditionalsTest);

} // namespace
