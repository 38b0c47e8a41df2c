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

// A whole number worked out (TRUNC, SIGN, LENGTH of a text) meets a fraction as any number does.
TEST_P(ConditionalsTest, WholeNumbersMeetFractions) {
    expectValues({
        {"NVL(TRUNC(1), 1.5)", "1"},
        {"NVL(LENGTH('abc'), 2.5)", "3"},
        {"GREATEST(2.5, SIGN(1))", "2.5"},
        {"GREATEST(TRUNC(-2.5) * ABS(-1), SIGN(0 * -1))", "0"},
        {"NVL(ROUND(17, -1), 0.5) + CEIL(7) / FLOOR(2)", "23.5"},
        {"DECODE(TRUNC(3), 3.0, 'três', 'outro')", "três"},
    });
}

// DECODE computes only the result it chooses: "decode(n, 0, 0, v / n)" guards a division.
TEST_P(ConditionalsTest, DecodeComputesOnlyTheChosenResult) {
    expectRows({
        {"select decode(t.n, 0, 0, 10 / t.n) from (select 0 n from dual union all select 5 from dual) t "
         "order by 1",
         "0;2"},
        {"select decode(t.n, 0, to_char(10 / t.n), 1, 'um', 'outro') from (select 1 n from dual union all "
         "select 2 "
         "from dual) t order by 1",
         "outro;um"},
        {"select decode(t.n, 0, 10 / t.n) from (select 0 n from dual union all select 5 from dual) t",
         "ORA-01476: divisor is equal to zero"},
        // The value compared is computed once, and the searches as DECODE compares them.
        {"select decode(t.n * 2, null, 'nulo', '4', 'quatro', 'outro') from (select 2 n from dual union all "
         "select null from dual) t order by 1",
         "nulo;quatro"},
        {"select sum(decode(t.n, 1, t.n * 10, 0)) from (select 1 n from dual union all select 2 from dual) t",
         "10"},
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
