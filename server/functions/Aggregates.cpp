// SUM as aggregate and window function. Integers add exactly in 64 bits; other numbers add
// exactly as the decimals the server holds (15 significant digits each), so a million cent
// amounts total exact cents, and a sliding frame (ROWS n PRECEDING) takes a value out exactly as
// it put it in: nothing that has left the frame, however large, leaves a trace in the total.
#include "Arguments.h"
#include "BuiltinGroups.h"

#include "../Session.h"
#include "../Values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace server::functions {

namespace {

using Int128 = __int128;

bool multiplyByPowerOfTen(Int128& value, int power) {
    for (int i = 0; i < power; ++i)
        if (__builtin_mul_overflow(value, Int128(10), &value)) return false;
    return true;
}

std::string digitsOf(Int128 value) {
    const bool negative = value < 0;
    std::string digits;
    do {
        const int digit = int(value % 10);
        digits.insert(digits.begin(), char('0' + (negative ? -digit : digit)));
        value /= 10;
    } while (value != 0);
    return negative ? '-' + digits : digits;
}

// An exact sum of doubles as non-overlapping partials (Shewchuk), for the decimals no 128-bit
// count can hold (1e100 and 1e-100 in one frame).
struct ExactBinarySum {
    static constexpr int kCapacity = 64; // far more than the 40 the range of doubles can need
    double partials[kCapacity];
    int count;

    void add(double x) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            double y = partials[i];
            if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
            const double high = x + y;
            const double low = y - (high - x);
            if (low != 0) partials[kept++] = low;
            x = high;
        }
        if (kept == kCapacity) { // cannot happen with finite doubles; stay bounded all the same
            partials[0] = total();
            kept = 1;
        }
        partials[kept++] = x;
        count = kept;
    }

    double total() const {
        double sum = 0;
        for (int i = count - 1; i >= 0; --i)
            sum += partials[i];
        return sum;
    }
};

// Decimals within these bounds add exactly in a 128-bit count of 10^-12 units; any other value is
// added to an exact binary sum and counted, so that the total is exact again once it has left.
constexpr int kUnitPlaces = 12;
constexpr double kLargestInUnits = 1e20;

Int128 unitsPerOne() {
    Int128 units = 1;
    multiplyByPowerOfTen(units, kUnitPlaces);
    return units;
}

// 10^n for n in 0 .. 22, each a double exactly.
double exactPowerOfTen(int n) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return powers[n];
}

// The double nearest to units x 10^-12, as strtod gives it for the decimal text of the count. A count
// whose significant digits (trailing zeros dropped) make a whole number of at most 2^53 is divided by
// the exact power of ten of its places: both are doubles exactly, and the quotient is rounded once to
// the nearest, as strtod rounds. A larger count goes through its text.
double unitsToDouble(Int128 units) {
    constexpr qint64 kExactWhole = qint64(1) << 53;
    constexpr qint64 kUnitsPerOne = 1000000000000; // 10^kUnitPlaces
    const Int128 whole = units / kUnitsPerOne;
    qint64 fraction = qint64(units % kUnitsPerOne);
    int places = kUnitPlaces;
    while (places > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    Int128 digits = whole;
    if (multiplyByPowerOfTen(digits, places) && !__builtin_add_overflow(digits, Int128(fraction), &digits) &&
        digits <= kExactWhole && digits >= -kExactWhole)
        return double(qint64(digits)) / exactPowerOfTen(places);
    const std::string text = digitsOf(units) + "e-" + std::to_string(kUnitPlaces);
    return std::strtod(text.c_str(), nullptr);
}

// Lives in SQLite's zero-filled aggregate context: plain data only.
struct SumState {
    qint64 rows;
    qint64 realRows;
    qint64 integerSum;
    bool integerOverflowed;
    Int128 units;
    bool unitsOverflowed; // only past 1e18 values of 1e20 each: the total stays approximate
    qint64 outsideUnits;  // rows in the frame held by `binary` alone
    ExactBinarySum binary;
    double largest; // decides the decimals of an approximate total

    void addValue(double x, const DecimalValue& d, int direction) {
        Int128 term = Int128(d.mantissa) * direction;
        if (d.exponent >= -kUnitPlaces && std::fabs(x) < kLargestInUnits &&
            multiplyByPowerOfTen(term, d.exponent + kUnitPlaces)) {
            unitsOverflowed = unitsOverflowed || __builtin_add_overflow(units, term, &units);
        } else {
            outsideUnits += direction;
            binary.add(direction * x);
            largest = std::max(largest, std::fabs(x));
        }
    }

    void add(const Number& n, int direction) {
        rows += direction;
        if (n.isInteger) {
            qint64 sum;
            if (!__builtin_add_overflow(integerSum, direction * n.integer, &sum)) {
                integerSum = sum;
                return;
            }
            integerOverflowed = true;
            addValue(double(n.integer), {n.integer, 0}, direction);
            return;
        }
        realRows += direction;
        addValue(n.real, heldDecimal(n.real), direction);
    }

    void result(sqlite3_context* ctx) const {
        if (rows == 0) return sqlite3_result_null(ctx);
        if (realRows == 0 && !integerOverflowed) {
            if (!holdsWhole(integerSum)) throw ServerError(numericOverflowError());
            return sqlite3_result_int64(ctx, integerSum);
        }
        Int128 total = integerSum;
        const bool exact = !unitsOverflowed && multiplyByPowerOfTen(total, kUnitPlaces) &&
                           !__builtin_add_overflow(total, units, &total);
        const double decimal = unitsToDouble(exact ? total : units);
        if (exact && outsideUnits == 0) {
            // A whole total of more digits than held would print rounded as if exact.
            if (total % unitsPerOne() == 0 && !holdsWhole(decimal)) throw ServerError(numericOverflowError());
            return server::resultNumber(ctx, decimal);
        }
        const double sum = binary.total() + decimal + (exact ? 0.0 : double(integerSum));
        server::resultNumber(ctx, atPrecisionOf(sum, std::max(largest, std::fabs(sum))));
    }
};

// SQLite's aggregate memory (zero-filled) is aligned to 8 bytes only; the 128-bit counts need 16, so
// the state sits at the first aligned place of a slightly larger block.
SumState* state(sqlite3_context* ctx, bool create) {
    constexpr std::size_t kBlock = sizeof(SumState) + alignof(SumState);
    void* block = sqlite3_aggregate_context(ctx, create ? int(kBlock) : 0);
    if (!block) return nullptr;
    std::size_t space = kBlock;
    return static_cast<SumState*>(std::align(alignof(SumState), sizeof(SumState), block, space));
}

template <int direction> void sumStep(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return;
    const Number n = a.number(0);
    if (SumState* s = state(ctx, true))
        s->add(n, direction);
    else
        sqlite3_result_error_nomem(ctx);
}

void sumValue(sqlite3_context* ctx) {
    if (const SumState* s = state(ctx, false))
        s->result(ctx);
    else
        sqlite3_result_null(ctx);
}

} // namespace

void registerAggregates(Session& session) {
    session.addWindowFunction("SUM", 1, sqlFunction<sumStep<1>>, sumValue, sumValue,
                              sqlFunction<sumStep<-1>>);
}

} // namespace server::functions
