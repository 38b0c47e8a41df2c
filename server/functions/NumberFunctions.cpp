// Numeric built-ins. ROUND and TRUNC also take dates, so they live here with a date branch.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "DateArithmetic.h"

#include "../Session.h"
#include "../Values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace server::functions {

namespace {

// The decimal value the server holds, so FLOOR(0.1 * 30) is 3 and not 2.
double held(const Number& n) {
    return toServerPrecision(n.value());
}

void absolute(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    const Number n = a.number(0);
    // Negating the lowest qint64 overflows, so only that value falls through to the double path.
    // Every other integer keeps an exact result, for example ABS(-5) gives the integer 5.
    if (n.isInteger && n.integer != std::numeric_limits<qint64>::min())
        return resultNumber(ctx, Number::of(n.integer < 0 ? -n.integer : n.integer));
    server::resultNumber(ctx, std::fabs(n.value()));
}

// MOD(a, b) takes the sign of a, and MOD(a, 0) is a.
void modulo(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const Number x = a.number(0), y = a.number(1);
    if (y.value() == 0) return resultNumber(ctx, x);
    // C++ % takes the sign of the dividend, as MOD does: MOD(-7, 3) gives -1. A divisor of -1 is
    // sent to the double path because min % -1 overflows, and there the result is 0 anyway.
    if (x.isInteger && y.isInteger && y.integer != -1)
        return resultNumber(ctx, Number::of(x.integer % y.integer));
    // The quotient is rounded to the server's precision and then truncated toward zero, so the
    // remainder keeps the sign of x. For MOD(7.5, 2), 3.75 becomes 3 and the remainder is 7.5 - 6
    // = 1.5.
    const double quotient = truncDecimal(toServerPrecision(x.value() / y.value()));
    const double rest = x.value() - y.value() * quotient;
    // The larger magnitude of the two operands is the reference passed to atPrecisionOf for the
    // remainder.
    server::resultNumber(ctx, atPrecisionOf(rest, std::max(std::fabs(x.value()), std::fabs(y.value()))));
}

template <double (*wholeOf)(double)> void toWhole(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    const Number n = a.number(0);
    // An integer is already whole, so FLOOR and CEIL return it exactly, with no trip through a
    // double.
    if (n.isInteger) return resultNumber(ctx, n);
    server::resultNumber(ctx, wholeOf(held(n)));
}

double floorOf(double n) {
    return std::floor(n);
}
double ceilOf(double n) {
    return std::ceil(n);
}

void sign(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    // The sign is taken from the held value, the same value FLOOR and CEIL use.
    const double n = held(a.number(0));
    sqlite3_result_int(ctx, n > 0 ? 1 : (n < 0 ? -1 : 0));
}

// ROUND / TRUNC(number[, places]) and ROUND / TRUNC(date[, unit]).
template <bool rounding> void roundOrTrunc(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    if (a.kind(0) == ValueKind::Date) {
        // Without a second argument the unit is an empty string, and roundDate or truncDate choose
        // their default for it.
        const QString unit = a.count() > 1 ? *a.text(1) : QString();
        const QDateTime date = a.date(0);
        const auto result = rounding ? roundDate(date, unit) : truncDate(date, unit);
        // An empty result means the unit was not understood.
        if (!result) throw ServerError(QStringLiteral("ORA-01899: bad precision specifier"));
        return resultDate(ctx, *result);
    }
    const Number n = a.number(0);
    // Past every digit a double has, as the server caps the count: ROUND(x, 1000) is x and
    // ROUND(x, -1000) is 0.
    constexpr qint64 kBeyondDigits = 400;
    // The clamp runs before the narrowing to int, so a huge second argument cannot overflow it.
    const int places = a.count() > 1 ? int(std::clamp(a.whole(1), -kBeyondDigits, kBeyondDigits)) : 0;
    // Only nonnegative places leave an integer unchanged. ROUND(1234, -2) still goes to
    // roundDecimal and gives 1200.
    if (n.isInteger && places >= 0) return resultNumber(ctx, n);
    server::resultNumber(ctx, rounding ? roundDecimal(n.value(), places) : truncDecimal(n.value(), places));
}

} // namespace

void registerNumberFunctions(Session& session) {
    session.addFunction("ABS", 1, sqlFunction<absolute>, true);
    session.addFunction("MOD", 2, sqlFunction<modulo>, true);
    session.addFunction("FLOOR", 1, sqlFunction<toWhole<floorOf>>, true);
    session.addFunction("CEIL", 1, sqlFunction<toWhole<ceilOf>>, true);
    session.addFunction("SIGN", 1, sqlFunction<sign>, true);
    // ROUND and TRUNC are each registered twice, for one and for two arguments.
    for (int args : {1, 2}) {
        session.addFunction("ROUND", args, sqlFunction<roundOrTrunc<true>>, true);
        session.addFunction("TRUNC", args, sqlFunction<roundOrTrunc<false>>, true);
    }
}

} // namespace server::functions
