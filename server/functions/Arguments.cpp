/*
 * Reads SQLite function arguments as the server's numbers, dates and texts. Text is parsed with
 * the session's decimal separator and date format, and a value that cannot be read or held throws
 * ServerError. Every reader builds on isNull, which also counts an empty text as NULL. Also holds
 * helpers that parse text and set a numeric result.
 */
#include "Arguments.h"

#include "../Session.h"
#include "../Values.h"

#include <cmath>
#include <limits>

namespace server::functions {

namespace {
constexpr double kExactIntegers = 9007199254740992.0; // 2^53

Number numberFromDouble(double n) {
    // A whole double up to 2^53 in magnitude becomes an integer, so 3.0 gives 3, while 3.5 and
    // 1e300 stay real.
    if (n == std::trunc(n) && std::fabs(n) <= kExactIntegers) return Number::of(qint64(n));
    return Number::of(n);
}

QString rawText(sqlite3_value* v) {
    // The byte length is passed, so the text is not cut at an embedded NUL.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}
} // namespace

SessionState& Arguments::session() const {
    return Session::from(m_ctx).state();
}

bool Arguments::isNull(int i) const {
    const int type = sqlite3_value_type(m_values[i]);
    // An argument of '' takes the NULL path in every check built on isNull.
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(m_values[i]) == 0);
}

bool Arguments::anyNull() const {
    for (int i = 0; i < m_count; ++i)
        if (isNull(i)) return true;
    return false;
}

ValueKind Arguments::kind(int i) const {
    if (isNull(i)) return ValueKind::Null;
    switch (sqlite3_value_type(m_values[i])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return ValueKind::Number;
    default:
        // Any other type, a blob included, is a date if dateValue recognises it, and text
        // otherwise.
        return dateValue(m_values[i]) ? ValueKind::Date : ValueKind::Text;
    }
}

Number Arguments::number(int i) const {
    sqlite3_value* v = m_values[i];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Number::of(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: {
        // SQLite's own arithmetic (AVG, CAST) can make what the server never holds.
        const double n = sqlite3_value_double(v);
        if (!fitsNumber(n)) throw ServerError(numericOverflowError());
        return Number::of(n);
    }
    default:
        break;
    }
    // Text that reads as a date is refused rather than parsed as a number.
    if (kind(i) == ValueKind::Date) throw ServerError(errors::expectedNumberGotDate);
    return parseNumberOrThrow(rawText(v), session().decimalSeparator);
}

qint64 Arguments::whole(int i) const {
    const Number n = number(i);
    if (n.isInteger) return n.integer;
    // A real is truncated toward zero and clamped to the int range: 3.9 gives 3 and 1e12 gives
    // 2147483647. An integer is returned unchanged, even beyond that range.
    const double cut = std::trunc(n.real);
    constexpr double kLimit = double(std::numeric_limits<int>::max());
    return qint64(std::clamp(cut, -kLimit, kLimit));
}

QDateTime Arguments::date(int i) const {
    if (const auto d = dateValue(m_values[i])) return *d;
    if (kind(i) == ValueKind::Number) throw ServerError(errors::expectedDateGotNumber);
    return parseDateOrThrow(rawText(m_values[i]), session().dateFormat);
}

std::optional<QString> Arguments::text(int i) const {
    if (isNull(i)) return std::nullopt;
    if (sqlite3_value_type(m_values[i]) == SQLITE_FLOAT) number(i); // refuses what NUMBER cannot hold
    return valueToText(m_values[i], session());
}

QDateTime parseDateOrThrow(const QString& text, const QString& format) {
    const DateParse parsed = parseDateChecked(text, format);
    if (!parsed.date) throw ServerError(parsed.oraError);
    return *parsed.date;
}

Number parseNumberOrThrow(const QString& text, QChar decimalSeparator) {
    const auto n = numberFromText(text, decimalSeparator);
    if (!n) throw ServerError(errors::invalidNumber);
    if (!fitsNumber(*n)) throw ServerError(numericOverflowError());
    return numberFromDouble(*n);
}

void resultNumber(sqlite3_context* ctx, const Number& n) {
    if (n.isInteger)
        sqlite3_result_int64(ctx, n.integer);
    else
        server::resultNumber(ctx, n.real);
}

double atPrecisionOf(double result, double magnitude) {
    magnitude = std::fabs(magnitude);
    if (magnitude == 0 || !std::isfinite(result)) return result;
    const int exponent = int(std::floor(std::log10(magnitude)));
    // For magnitude 1234.5, log10 floors to 3 and roundDecimal is asked for 14 - 3 = 11 places; a
    // zero magnitude or a non-finite result is returned unchanged.
    return roundDecimal(result, 14 - exponent);
}

} // namespace server::functions
