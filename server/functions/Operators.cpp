// The operators the rewriter turns into calls: + - * / and ||.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "DateArithmetic.h"

#include "../Clock.h"
#include "../Session.h"
#include "../Values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace server::functions {

namespace {

// One side of + or -: a number or a date.
struct Operand {
    std::optional<QDateTime> date;
    Number number;
};

Operand operand(const Arguments& a, int i) {
    // A date operand is read from the raw SQLite value, and its number stays default.
    if (a.kind(i) == ValueKind::Date) return {dateValue(a.raw(i)), {}};
    return {std::nullopt, a.number(i)};
}

bool isWhole(double n) {
    // NaN and infinities are not whole, so they skip the digit check in combine.
    return std::isfinite(n) && n == std::trunc(n);
}

enum class Operation { Add, Subtract, Multiply };

bool scaleUp(__int128& value, int power) {
    // A failed step leaves value part-scaled. The caller only uses the false result.
    for (int i = 0; i < power; ++i)
        if (__builtin_mul_overflow(value, __int128(10), &value)) return false;
    return true;
}

// Whether the exact result of two whole numbers, read as the decimals held (1e20 is 10^20), keeps
// within the digits held. Where it does not, the double result would print as if it were exact.
bool keepsHeldDigits(double x, double y, Operation op) {
    // Each operand is split into a mantissa and a power of ten, with 1e20 read as 10^20.
    const DecimalValue a = heldDecimal(x), b = heldDecimal(y);
    __int128 result;
    if (op == Operation::Multiply) {
        result = __int128(a.mantissa) * b.mantissa;
    } else {
        // Both sides are scaled to the smaller exponent. For 1e20 + 1, the left side becomes
        // 10^20, and the sum 100000000000000000001 has 21 digits, so it is refused.
        const int exponent = std::min(a.exponent, b.exponent);
        __int128 left = a.mantissa, right = b.mantissa;
        // Past 10^38 apart, the exact sum of two numbers other than 0 has far more digits than held.
        if (!scaleUp(left, a.exponent - exponent) || !scaleUp(right, b.exponent - exponent)) return false;
        result = op == Operation::Add ? left + right : left - right;
    }
    // Trailing zeros are stripped so that only significant digits count: 1e20 * 3 is mantissa 3
    // and passes.
    while (result != 0 && result % 10 == 0)
        result /= 10;
    constexpr __int128 kHeldLimit = 1'000'000'000'000'000; // 10^15
    // The magnitude must stay below 10^15, which means at most 15 significant digits.
    return result > -kHeldLimit && result < kHeldLimit;
}

// Exact while both are integers and the result fits in 64 bits; decimal-rounded doubles otherwise.
// A whole result of more digits than held is refused (ORA-01426): printed, it would read as exact.
template <typename IntegerOp, typename RealOp>
Number combine(const Number& x, const Number& y, Operation op, IntegerOp integerOp, RealOp realOp) {
    if (x.isInteger && y.isInteger) {
        qint64 result;
        // The builtins return true on overflow, so this branch is the case where the 64-bit result
        // is exact. holdsWhole then applies the server's own range.
        if (!integerOp(x.integer, y.integer, &result)) {
            if (!holdsWhole(result)) throw ServerError(numericOverflowError());
            return Number::of(result);
        }
    }
    // An integer overflow reaches this point too, since both values are whole. The double result
    // is accepted only if its exact decimal fits in the held digits.
    if (isWhole(x.value()) && isWhole(y.value()) && !keepsHeldDigits(x.value(), y.value(), op))
        throw ServerError(numericOverflowError());
    return Number::of(realOp(x.value(), y.value()));
}

Number plus(const Number& x, const Number& y) {
    return combine(
        x, y, Operation::Add, [](qint64 a, qint64 b, qint64* r) { return __builtin_add_overflow(a, b, r); },
        [](double a, double b) { return atPrecisionOf(a + b, std::max(std::fabs(a), std::fabs(b))); });
}

Number minus(const Number& x, const Number& y) {
    return combine(
        x, y, Operation::Subtract,
        [](qint64 a, qint64 b, qint64* r) { return __builtin_sub_overflow(a, b, r); },
        [](double a, double b) { return atPrecisionOf(a - b, std::max(std::fabs(a), std::fabs(b))); });
}

void add(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const Operand x = operand(a, 0), y = operand(a, 1);
    // Two dates cannot be added. One date plus a number is allowed in either order.
    if (x.date && y.date) throw ServerError(QStringLiteral("ORA-00975: date + date not allowed"));
    if (x.date || y.date)
        return resultDate(ctx, addDays(x.date ? *x.date : *y.date, (x.date ? y : x).number.value()));
    resultNumber(ctx, plus(x.number, y.number));
}

void subtract(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const Operand x = operand(a, 0), y = operand(a, 1);
    // Subtracting two dates gives a number of days, not a date.
    if (x.date && y.date) return server::resultNumber(ctx, daysBetween(*x.date, *y.date));
    // date - n moves the date back n days.
    if (x.date) return resultDate(ctx, addDays(*x.date, -y.number.value()));
    // Only number - date is refused: a number minus a date has no meaning.
    if (y.date) throw ServerError(errors::expectedNumberGotDate);
    resultNumber(ctx, minus(x.number, y.number));
}

void multiply(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    resultNumber(ctx, combine(
                          a.number(0), a.number(1), Operation::Multiply,
                          [](qint64 x, qint64 y, qint64* r) { return __builtin_mul_overflow(x, y, r); },
                          [](double x, double y) { return x * y; }));
}

void divide(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const Number x = a.number(0), y = a.number(1);
    // A zero divisor is an error here, whereas MOD returns its first argument.
    if (y.value() == 0) throw ServerError(errors::divisorIsZero);
    // The exact path requires that the division leave no remainder. 6 / 3 gives the integer 2,
    // while 7 / 2 gives the double 3.5. min / -1 is excluded because it overflows.
    const bool exactInteger = x.isInteger && y.isInteger &&
                              !(x.integer == std::numeric_limits<qint64>::min() && y.integer == -1) &&
                              x.integer % y.integer == 0;
    if (exactInteger) {
        if (!holdsWhole(x.integer / y.integer)) throw ServerError(numericOverflowError());
        return resultNumber(ctx, Number::of(x.integer / y.integer));
    }
    server::resultNumber(ctx, x.value() / y.value());
}

void concat(sqlite3_context* ctx, const Arguments& a) {
    // A NULL operand counts as empty, so 'a' || NULL gives 'a'. This is why there is no anyNull
    // check here.
    const QString left = a.text(0).value_or(QString());
    const QString right = a.text(1).value_or(QString());
    // The length limit is checked before the two texts are joined.
    if (left.size() + right.size() > kMaxTextLength) throw ServerError(errors::textTooLong);
    resultText(ctx, left + right);
}

void sysdate(sqlite3_context* ctx, const Arguments&) {
    resultDate(ctx, serverNow());
}

void user(sqlite3_context* ctx, const Arguments& a) {
    resultText(ctx, a.session().user);
}

} // namespace

void registerOperators(Session& session) {
    session.addFunction("ORA_ADD", 2, sqlFunction<add>, true);
    session.addFunction("ORA_SUB", 2, sqlFunction<subtract>, true);
    session.addFunction("ORA_MUL", 2, sqlFunction<multiply>, true);
    session.addFunction("ORA_DIV", 2, sqlFunction<divide>, true);
    session.addFunction("ORA_CONCAT", 2, sqlFunction<concat>, true);
    // Only ORA_SYSDATE passes false as the last argument, because its result comes from the clock
    // and not from its arguments.
    session.addFunction("ORA_SYSDATE", 0, sqlFunction<sysdate>, false);
    session.addFunction("ORA_USER", 0, sqlFunction<user>, true);
}

} // namespace server::functions
