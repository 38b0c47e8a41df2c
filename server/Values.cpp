/*
 * Converts numbers, dates and texts between SQLite values and the server's NUMBER, DATE and
 * VARCHAR2 rules. Numbers are held to 15 significant decimal digits along two paths: scaledDigits
 * with cutScaled scales the magnitude into a whole count between 10^14 and 10^15 by arithmetic,
 * and DecimalDigits prints the number in scientific form and works on its digit string. Rounding,
 * truncation, held precision and heldDecimal try the arithmetic path first and use DecimalDigits
 * when it returns nullopt; text output always goes through DecimalDigits and fixedText. The result
 * functions hand values back to SQLite, turning empty text into NULL and numbers or dates out of
 * range into errors. The date half splits a format model into elements that formatDate prints and
 * DateTextParser reads, the parser moving one position cursor left to right.
 */
#include "Values.h"

#include "Clock.h"
#include "SessionState.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace server {
namespace {

// to_chars in scientific form with precision 14 writes one digit before the point and 14 after,
// which makes these 15 significant digits.
constexpr int kSignificantDigits = 15;
// Beyond this many integer or leading fraction zeros the text switches to an exponent.
constexpr int kMaxFixedPosition = 40;

// Indexed by the exponent; every caller checks that its index lies in 0..22 before reading.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Indexed by the number of digits cutScaled drops, which it bounds at 15 before reading.
constexpr qint64 kWholePowersOfTen[] = {1,
                                        10,
                                        100,
                                        1'000,
                                        10'000,
                                        100'000,
                                        1'000'000,
                                        10'000'000,
                                        100'000'000,
                                        1'000'000'000,
                                        10'000'000'000,
                                        100'000'000'000,
                                        1'000'000'000'000,
                                        10'000'000'000'000,
                                        100'000'000'000'000,
                                        1'000'000'000'000'000};

// A number as decimal digits: value = 0.<digits> x 10^point, digits without trailing zeros.
// Rounding and cutting work on these digits, which is what makes them decimal, not binary.
struct DecimalDigits {
    // Kept apart from the digits, so a reset to the default state also clears it and zero is never
    // negative.
    bool negative = false;
    // ASCII digits with a nonzero first digit; empty means the value zero.
    std::string digits;
    // Examples: 123.45 is digits "12345" with point 3, and 0.00123 is "123" with point -2.
    int point = 0;

    // Zero, infinity and NaN all give the empty default, whose value is zero. For 123.45 to_chars
    // writes "1.23450000000000e+02": the digits become "1" plus "23450000000000", the exponent 2
    // gives point 3, and dropping trailing zeros leaves "12345".
    static DecimalDigits of(double n) {
        DecimalDigits d;
        if (n == 0 || !std::isfinite(n)) return d;
        // "d.dddddddddddddde+XX", as printf's %.14e writes it, without the locale and the copies.
        char buffer[40];
        const char* end =
            std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::scientific, kSignificantDigits - 1).ptr;
        const char* text = buffer;
        d.negative = *text == '-';
        if (d.negative) ++text;
        // Precision 14 always writes a '.' after the first digit, so text + 2 is the first
        // fraction digit; e[1] is the exponent's sign, which is always written.
        const char* e = std::find(text, end, 'e');
        d.digits.assign(1, *text);
        d.digits.append(text + 2, e);
        int exponent = 0;
        for (const char* c = e + 2; c < end; ++c)
            exponent = exponent * 10 + (*c - '0');
        // The text means d.ddd x 10^e, which equals 0.dddd x 10^(e+1).
        d.point = (e[1] == '-' ? -exponent : exponent) + 1;
        d.dropTrailingZeros();
        return d;
    }

    void dropTrailingZeros() {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        // Only reached when every digit was zero, as after a carry-free cut of zeros.
        if (digits.empty()) *this = DecimalDigits{};
    }

    // Keeps `places` digits after the decimal point (negative: before it).
    void cut(int places, bool roundHalfUp) {
        // keep is how many digits survive. For 2.345 at 2 places: digits "2345", point 1, keep 3;
        // digits[3] is '5', so "234" is carried to "235".
        const int keep = point + places;
        if (keep >= int(digits.size())) return;
        // The decision reads the first dropped digit before resize removes it; on exact decimal
        // digits that one digit settles half away from zero.
        const bool up = roundHalfUp && keep >= 0 && digits[keep] >= '5';
        // Every digit lies right of the kept position; roundDecimal deals with keep of 0 or less
        // before calling, so only a cut toward zero reaches here and the result is zero.
        if (keep <= 0) {
            *this = DecimalDigits{};
            return;
        }
        digits.resize(keep);
        // A carry through all nines lengthens the digits: "999" becomes "1000" with point one
        // higher, then trailing zeros shrink it to "1".
        if (up) carry();
        dropTrailingZeros();
    }

    double toDouble() const {
        if (digits.empty()) return 0;
        // The digits (at most 15) make a whole number a double holds exactly, and so is every power
        // of ten up to 10^22: one multiplication or division of the two is correctly rounded, which
        // is what reading the text gives.
        const int exponent = point - int(digits.size());
        if (exponent >= -22 && exponent <= 22) {
            double mantissa = 0;
            for (const char digit : digits)
                mantissa = mantissa * 10 + (digit - '0');
            const double value =
                exponent >= 0 ? mantissa * kPowersOfTen[exponent] : mantissa / kPowersOfTen[-exponent];
            return negative ? -value : value;
        }
        // Exponents beyond ±22 have no exact power of ten in the table, so the text
        // "0.<digits>e<point>" is read instead.
        const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(point);
        return std::strtod(text.c_str(), nullptr);
    }

private:
    void carry() {
        for (int i = int(digits.size()) - 1; i >= 0; --i) {
            if (digits[i] != '9') {
                ++digits[i];
                return;
            }
            digits[i] = '0';
        }
        digits.insert(digits.begin(), '1');
        ++point;
    }
};

// The magnitude of a number held to 15 significant digits as a whole count of 10^-scale, found by
// arithmetic: amounts are rounded and held once per row of reports of a million rows, and printing
// each one to read its digits back was a tenth of their time. nullopt where the arithmetic cannot
// settle the 15th digit (the number lies within a hair of half a unit of it, or outside the range of
// exact powers of ten); DecimalDigits::of answers those.
struct ScaledDigits {
    // For 2.345 the count is 234500000000000 with scale 14.
    qint64 count = 0; // 10^14 .. 10^15
    int scale = 0;    // 0 .. 22
};

// The magnitude's limits keep the scale inside 0..22 for the table of powers of ten.
std::optional<ScaledDigits> scaledDigits(double n) {
    const double magnitude = std::fabs(n);
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return std::nullopt; // also 0, infinity and NaN
    int binaryExponent = 0;
    // frexp puts the magnitude in [2^(e-1), 2^e); only the exponent e is used, to estimate the
    // decimal scale.
    std::frexp(magnitude, &binaryExponent);
    // log10(2) times the binary exponent: the decimal one or one less, put right below.
    int scale = 14 - int(std::floor(double(binaryExponent - 1) * 0.30102999566398120));
    // Three tries cover the estimate and one correction each way. For 0.1 the estimate is 16, 0.1
    // x 10^16 reaches 10^15, and scale 15 then gives count 10^14.
    for (int tries = 0; tries < 3; ++tries) {
        if (scale < 0 || scale > 22) return std::nullopt;
        const double scaled = magnitude * kPowersOfTen[scale];
        if (scaled >= 1e15) {
            --scale;
            continue;
        }
        if (scaled < 1e14) {
            ++scale;
            continue;
        }
        // The product's rounding error, exact through fma: the exact product is scaled + error, so
        // its distance from the nearest whole count is known to far better than the half unit that
        // decides the 15th digit.
        const double whole = std::nearbyint(scaled);
        const double error = std::fma(magnitude, kPowersOfTen[scale], -scaled);
        // The 0.49 bound leaves a margin below half a unit, so whenever the nearest whole count is
        // in doubt DecimalDigits decides instead.
        if (std::fabs((scaled - whole) + error) >= 0.49) return std::nullopt;
        return ScaledDigits{qint64(whole), scale};
    }
    return std::nullopt;
}

// The digits cut to `places` decimal places (not negative), rounding half away from zero or toward
// zero, as the number they make: the same double DecimalDigits gives, both being the correctly rounded
// quotient of the same whole count by the same power of ten.
double cutScaled(bool negative, ScaledDigits d, int places, bool roundHalfUp) {
    if (d.scale > places) {
        const int dropped = d.scale - places;
        if (dropped > 15) return 0; // the count is below 10^15: less than a tenth of the unit kept
        const qint64 unit = kWholePowersOfTen[dropped];
        const qint64 rest = d.count % unit;
        // rest is below 10^15, so doubling it stays far inside qint64.
        d.count = d.count / unit + (roundHalfUp && rest * 2 >= unit ? 1 : 0);
        d.scale = places;
    }
    // Returns a positive zero whatever the sign of n.
    if (d.count == 0) return 0;
    // The count stays below 2^53 and the power of ten is exact, so the double quotient is
    // correctly rounded.
    const double value = double(d.count) / kPowersOfTen[d.scale];
    return negative ? -value : value;
}

// Rounds at a position left of the first digit: 0.6 at 0 places is 1, 0.4 is 0.
double roundBeyondDigits(const DecimalDigits& d, int places) {
    // Only keep equal to 0 can round up: 60 at -2 places has point 2, keep 0 and first digit '6',
    // giving 100; with keep below 0 even the first digit lies beyond the half unit, so the result
    // is 0.
    const int keep = d.point + places;
    if (keep == 0 && !d.digits.empty() && d.digits.front() >= '5') {
        const double unit = std::pow(10.0, -places);
        // Passed through toServerPrecision so the power of ten matches the 15-digit form of every
        // other result.
        return toServerPrecision(d.negative ? -unit : unit);
    }
    return 0;
}

QString fixedText(const DecimalDigits& d, QChar decimalSeparator) {
    if (d.digits.empty()) return QStringLiteral("0");
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    // 1e40 has point 41 and becomes "1E+40"; 1e39 has point 40 and is written in full as 1 and 39
    // zeros.
    if (d.point > kMaxFixedPosition || d.point < -kMaxFixedPosition) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1) mantissa += decimalSeparator + digits.mid(1);
        const int exponent = d.point - 1;
        return sign + mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QString::number(std::abs(exponent));
    }
    // 0.00123, point -2, becomes "0.00123": a zero, the separator, two zeros, then the digits.
    if (d.point <= 0) return sign + u'0' + decimalSeparator + QString(-d.point, u'0') + digits;
    // 1200, digits "12" with point 4, gets two zeros appended and no separator.
    if (d.point >= digits.size()) return sign + digits + QString(d.point - digits.size(), u'0');
    // "12345" with point 3 is split into "123" and "45".
    return sign + digits.left(d.point) + decimalSeparator + digits.mid(d.point);
}

// ASCII digits only, so numberFromText hands strtod nothing but ASCII.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// Only a BLOB is passed on; decodeDate decides whether its bytes are a stored date.
std::optional<QDateTime> dateValue(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_BLOB) return std::nullopt;
    return decodeDate(
        QByteArrayView(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
}

QString numberToText(double n, QChar decimalSeparator) {
    return fixedText(DecimalDigits::of(n), decimalSeparator);
}

QString numberToServerText(double n, QChar decimalSeparator) {
    QString text = numberToText(n, decimalSeparator);
    // The zero is removed only when the separator follows it after an optional minus, so "0",
    // "10.5" and "-0.5" give "0", "10.5" and "-.5".
    const qsizetype zero = text.startsWith(u'-') ? 1 : 0;
    if (text.size() > zero + 1 && text[zero] == u'0' && text[zero + 1] == decimalSeparator)
        text.remove(zero, 1);
    return text;
}

// Accepts an optional sign, digits with an optional separator and fraction, and an optional
// exponent with its own sign and at least one digit. The ASCII copy always uses '.', so "1,5" read
// with ',' reaches strtod as "1.5".
std::optional<double> numberFromText(QStringView text, QChar decimalSeparator) {
    const QStringView t = text.trimmed();
    std::string ascii;
    qsizetype i = 0;
    auto digitsRun = [&] {
        const qsizetype start = i;
        while (i < t.size() && isDigit(t[i]))
            ascii += char(t[i++].unicode());
        return i - start;
    };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += char(t[i++].unicode());
    qsizetype mantissaDigits = digitsRun();
    if (i < t.size() && t[i] == decimalSeparator) {
        ascii += '.';
        ++i;
        mantissaDigits += digitsRun();
    }
    // A sign or separator alone, such as "-" or ".", is no number.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += char(t[i++].unicode());
        if (digitsRun() == 0) return std::nullopt;
    }
    // Any character left after the grammar, such as "12a", rejects the whole text.
    if (i != t.size()) return std::nullopt;
    if (exceedsHeldDigits(QString::fromLatin1(ascii.data(), qsizetype(ascii.size()))))
        return std::numeric_limits<double>::infinity();
    return std::strtod(ascii.c_str(), nullptr);
}

bool fitsNumber(double n) {
    return std::fabs(n) < kNumberLimit; // false for NaN as well
}

QString numericOverflowError() {
    return QStringLiteral("ORA-01426: numeric overflow");
}

// Leading zeros are skipped while nothing significant has been seen, and zeros after a digit count
// only once a nonzero digit follows. For "1200300" the count is 1, 2, then 5 when the 3 arrives;
// the trailing zeros never count. Signs and separators are skipped, and digits of an exponent are
// not read.
bool exceedsHeldDigits(QStringView numberText) {
    int significant = 0;
    int zerosAfter = 0; // zeros since the last other digit: significant only when one follows
    for (QChar c : numberText) {
        if (c == u'e' || c == u'E') break;
        if (!c.isDigit()) continue;
        if (c == u'0') {
            if (significant > 0) ++zerosAfter;
            continue;
        }
        significant += zerosAfter + 1;
        zerosAfter = 0;
    }
    return significant > kHeldDigits;
}

bool holdsWhole(qint64 n) {
    // The first test also keeps zero out of the loop, which would never end on it.
    if (n > -1'000'000'000'000'000 && n < 1'000'000'000'000'000) return true;
    // Trailing zeros are not significant: 10^18 shrinks to 1 and holds, 9223372036854775807 has
    // none and does not.
    while (n % 10 == 0)
        n /= 10;
    return n > -1'000'000'000'000'000 && n < 1'000'000'000'000'000;
}

bool holdsWhole(double n) {
    // At or beyond 10^15 a whole number holds only if rounding it to 15 digits leaves it
    // unchanged.
    return std::fabs(n) < 1e15 || toServerPrecision(n) == n;
}

double roundDecimal(double n, int places) {
    // The arithmetic path keeps digits right of the point only, so negative places always use
    // DecimalDigits.
    if (places >= 0)
        if (const auto d = scaledDigits(n)) return cutScaled(n < 0, *d, places, true);
    DecimalDigits d = DecimalDigits::of(n);
    // cut turns such a position into zero without rounding, so these go to roundBeyondDigits.
    if (d.point + places <= 0) return roundBeyondDigits(d, places);
    d.cut(places, true);
    return d.toDouble();
}

double truncDecimal(double n, int places) {
    if (places >= 0)
        if (const auto d = scaledDigits(n)) return cutScaled(n < 0, *d, places, false);
    DecimalDigits d = DecimalDigits::of(n);
    // No rounding: a position at or left of the first digit gives zero.
    d.cut(places, false);
    return d.toDouble();
}

double toServerPrecision(double n) {
    // Cutting at the count's own scale drops no digit; it only divides the 15-digit count by its
    // power of ten.
    if (const auto d = scaledDigits(n)) return cutScaled(n < 0, *d, d->scale, false);
    return DecimalDigits::of(n).toDouble();
}

DecimalValue heldDecimal(double n) {
    // Amounts in whole units down to tenths of a cent are found without printing the number.
    double scaled = n;
    // Tries n, n x 10, ... n x 10^4 for a whole number within a relative 2^-52. For 0.07: at 0
    // places the whole is 0 and is refused as n is not 0, at 1 place 0.7 is far from 1, at 2
    // places 7 is close enough, giving {7, -2}.
    for (int places = 0; places <= 4; ++places, scaled = n * kPowersOfTen[places]) {
        const double whole = std::nearbyint(scaled);
        // whole != 0 keeps a small nonzero amount from being taken as the whole number 0 at too
        // few places.
        if (std::fabs(whole) < 1e15 && std::fabs(scaled - whole) <= std::fabs(whole) * 0x1p-52 && (whole != 0 || n == 0))
            return {qint64(whole), -places};
    }
    // Trailing zeros are stripped from the count: 2.345 gives 234500000000000 at scale 14 and ends
    // as {2345, -3}.
    if (auto d = scaledDigits(n)) {
        while (d->count % 10 == 0) {
            d->count /= 10;
            --d->scale;
        }
        return {n < 0 ? -d->count : d->count, -d->scale};
    }
    const DecimalDigits d = DecimalDigits::of(n);
    // Zero, infinity and NaN become {0, 0}.
    if (d.digits.empty()) return {};
    // At most 15 digits, so stoll always fits them in qint64.
    const qint64 mantissa = std::stoll(d.digits);
    return {d.negative ? -mantissa : mantissa, d.point - int(d.digits.size())};
}

std::optional<QString> valueToText(sqlite3_value* v, const SessionState& session) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        // An INTEGER value is printed with every digit, with no decimal separator.
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberToServerText(sqlite3_value_double(v), session.decimalSeparator);
    case SQLITE_BLOB:
        if (const auto date = dateValue(v)) return formatDate(*date, session.dateFormat);
        break;
    default:
        break;
    }
    // Any value not returned above, a BLOB that is not a date included, is read as UTF-8 text of
    // its bytes.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(v));
    // Empty text counts as NULL, as VARCHAR2 has no empty string.
    if (text.isEmpty()) return std::nullopt;
    return text;
}

void resultText(sqlite3_context* ctx, const QString& text) {
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before utf8 goes out of scope.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const QDateTime& dt) {
    if (!isInDateRange(dt)) {
        resultError(ctx, dateOutOfRangeError());
        return;
    }
    const QByteArray bytes = encodeDate(dt);
    sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double n) {
    if (!fitsNumber(n)) {
        resultError(ctx, numericOverflowError());
        return;
    }
    // Whole values up to 2^53 are returned as INTEGER, converting to int64 exactly: 2.0 becomes 2,
    // while 0.1+0.2 held as 0.3 stays REAL.
    const double held = toServerPrecision(n);
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (held == std::trunc(held) && std::fabs(held) <= kExactIntegers)
        sqlite3_result_int64(ctx, sqlite3_int64(held));
    else
        sqlite3_result_double(ctx, held);
}

void resultError(sqlite3_context* ctx, const QString& oraText) {
    const QByteArray utf8 = oraText.toUtf8();
    // The byte length is passed, so SQLite does not need to look for a terminating zero.
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

} // namespace server

namespace server {
namespace {

enum class DateField {
    Literal,
    Year4,
    YearRR,
    YearYY,
    Month,
    MonthName,
    Day,
    Hour24,
    Hour12,
    Minute,
    Second
};

// literal is filled only for DateField::Literal.
struct FormatElement {
    DateField field;
    QString literal;
};

// Used both to print MON and to read a month abbreviation.
const char* const kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Splits a format model into its elements; longer names are tried first (HH24 before HH).
QList<FormatElement> formatElements(QStringView format) {
    // The order matters: "HH24" and "HH12" before "HH", "YYYY" and "RRRR" before "YY" and "RR", or
    // "HH24" would read as HH followed by the literal "24".
    static const struct {
        const char* name;
        DateField field;
    } kNames[] = {{"YYYY", DateField::Year4},  {"RRRR", DateField::Year4},    {"HH24", DateField::Hour24},
                  {"HH12", DateField::Hour12}, {"MON", DateField::MonthName}, {"RR", DateField::YearRR},
                  {"YY", DateField::YearYY},   {"MM", DateField::Month},      {"DD", DateField::Day},
                  {"HH", DateField::Hour12},   {"MI", DateField::Minute},     {"SS", DateField::Second}};
    QList<FormatElement> elements;
    qsizetype i = 0;
    while (i < format.size()) {
        // Quoted text is one literal without its quotes; an unclosed quote takes the rest of the
        // format.
        if (format[i] == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            elements.append({DateField::Literal, format.mid(i + 1, stop - i - 1).toString()});
            i = stop + 1;
            continue;
        }
        bool matched = false;
        for (const auto& name : kNames) {
            const auto length = qsizetype(qstrlen(name.name));
            if (format.mid(i, length).compare(QLatin1String(name.name), Qt::CaseInsensitive) == 0) {
                elements.append({name.field, {}});
                i += length;
                matched = true;
                break;
            }
        }
        // Any other character becomes a one-character literal, matched case-insensitively in
        // order.
        if (!matched) elements.append({DateField::Literal, QString(format[i++])});
    }
    return elements;
}

// rightJustified pads but does not truncate, so a longer number keeps all its digits.
QString padded(int n, int width) {
    return QString::number(n).rightJustified(width, u'0');
}

// The most digits number() reads for a field: four for a four-digit year, two for everything else.
int fieldWidth(DateField field) {
    return field == DateField::Year4 ? 4 : 2;
}

// Two-digit years: RR picks the century nearest to the current year, YY the current century.
int expandYear(int year, int digitsRead, DateField field) {
    // More than two digits typed under RR or YY are taken as the full year, as are digits under
    // YYYY.
    if (digitsRead > 2 || field == DateField::Year4) return year;
    const int current = serverNow().date().year();
    const int century = current / 100 * 100;
    if (field == DateField::YearYY) return century + year;
    // With the current year's last two digits below 50, RR 75 falls in the previous century and RR
    // 20 in the current one; at 50 or above, RR 20 moves to the next century and RR 75 stays.
    const bool currentLow = current % 100 < 50;
    if (year < 50) return currentLow ? century + year : century + 100 + year;
    return currentLow ? century - 100 + year : century + year;
}

// Anything but a letter or a digit, blanks included, is a separator.
bool isSeparator(QChar c) {
    return !c.isLetterOrNumber();
}

class DateTextParser {
public:
    explicit DateTextParser(QStringView text) : m_text(text) {}

    DateParse parse(QStringView format) {
        const QDate today = serverNow().date();
        // Fields the format or the input leaves out keep these: the current year and month, day 1,
        // midnight.
        int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
        bool twelveHour = false;
        for (const FormatElement& element : formatElements(format)) {
            // Input that ends early stops reading; later elements keep their defaults and are
            // still range-checked below.
            if (atEnd()) break;
            if (element.field == DateField::Literal) {
                if (!skipLiteral(element.literal))
                    return failure(QStringLiteral("ORA-01861: literal does not match format string"));
                continue;
            }
            if (element.field == DateField::MonthName) {
                const auto parsed = monthName();
                if (!parsed) return failure(QStringLiteral("ORA-01843: not a valid month"));
                month = *parsed;
                continue;
            }
            int digitsRead = 0;
            const auto value = number(fieldWidth(element.field), digitsRead);
            if (!value)
                return failure(QStringLiteral(
                    "ORA-01858: a non-numeric character was found where a numeric was expected"));
            switch (element.field) {
            case DateField::Year4:
            case DateField::YearRR:
            case DateField::YearYY:
                year = expandYear(*value, digitsRead, element.field);
                break;
            case DateField::Month:
                month = *value;
                break;
            case DateField::Day:
                day = *value;
                break;
            case DateField::Hour12:
                twelveHour = true;
                hour = *value;
                break;
            case DateField::Hour24:
                hour = *value;
                break;
            case DateField::Minute:
                minute = *value;
                break;
            case DateField::Second:
                second = *value;
                break;
            default:
                break;
            }
        }
        // There is no year 0.
        if (year == 0 || year < kFirstYear || year > kLastYear) return failure(dateOutOfRangeError());
        if (month < 1 || month > 12) return failure(QStringLiteral("ORA-01843: not a valid month"));
        if (day < 1 || day > QDate(year, month, 1).daysInMonth())
            return failure(QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
        if (twelveHour && (hour < 1 || hour > 12))
            return failure(QStringLiteral("ORA-01849: hour must be between 1 and 12"));
        // A 12-hour value passed the check above, so this test only limits 24-hour values.
        if (hour > 23) return failure(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
        if (minute > 59) return failure(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
        if (second > 59) return failure(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
        // Text left over after the last element is refused; trailing blanks were trimmed by the
        // caller.
        if (!m_text.mid(m_pos).trimmed().isEmpty())
            return failure(
                QStringLiteral("ORA-01830: date format picture ends before converting entire input string"));
        // No AM/PM element is read, so only 12 changes: to 0; 1 to 11 stay as morning hours.
        if (twelveHour && hour == 12) hour = 0;
        return {plainDateTime(QDate(year, month, day), QTime(hour, minute, second)), {}};
    }

private:
    static DateParse failure(const QString& error) { return {std::nullopt, error}; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    // Separators are interchangeable and may be missing ('20240131' reads with 'YYYY-MM-DD'), as the
    // server reads them; letters and digits of a literal must be there as written.
    bool skipLiteral(const QString& literal) {
        // Input that ends inside a literal is accepted; parse stops at the next element.
        for (const QChar expected : literal) {
            if (atEnd()) return true;
            const QChar actual = m_text[m_pos];
            if (actual.toUpper() == expected.toUpper() || (isSeparator(expected) && isSeparator(actual)))
                ++m_pos;
            else if (!isSeparator(expected) || !actual.isDigit())
                return false;
        }
        return true;
    }

    // digitsRead is passed back so expandYear knows how many year digits were typed.
    std::optional<int> number(int width, int& digitsRead) {
        int value = 0;
        while (digitsRead < width && !atEnd() && isDigit(m_text[m_pos])) {
            value = value * 10 + m_text[m_pos++].digitValue();
            ++digitsRead;
        }
        if (digitsRead == 0) return std::nullopt;
        return value;
    }

    // All letters are consumed, and a word must have at least three; it matches the abbreviation
    // or the full month name in the C locale.
    std::optional<int> monthName() {
        const qsizetype start = m_pos;
        while (!atEnd() && m_text[m_pos].isLetter())
            ++m_pos;
        const QStringView word = m_text.mid(start, m_pos - start);
        if (word.size() < 3) return std::nullopt;
        for (int month = 1; month <= 12; ++month) {
            const QString longName = QLocale::c().monthName(month, QLocale::LongFormat);
            if (word.compare(QLatin1String(kMonthNames[month - 1]), Qt::CaseInsensitive) == 0 ||
                word.compare(longName, Qt::CaseInsensitive) == 0)
                return month;
        }
        return std::nullopt;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

// RR and YY print alike; only parsing tells them apart.
QString formatDate(const QDateTime& dt, QStringView format) {
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString text;
    for (const FormatElement& element : formatElements(format)) {
        switch (element.field) {
        case DateField::Literal:
            text += element.literal;
            break;
        case DateField::Year4:
            text += padded(date.year(), 4);
            break;
        case DateField::YearRR:
        case DateField::YearYY:
            text += padded(date.year() % 100, 2);
            break;
        case DateField::Month:
            text += padded(date.month(), 2);
            break;
        case DateField::MonthName:
            text += QLatin1String(kMonthNames[date.month() - 1]);
            break;
        case DateField::Day:
            text += padded(date.day(), 2);
            break;
        case DateField::Hour24:
            text += padded(time.hour(), 2);
            break;
        case DateField::Hour12:
            // Hour 0 prints as 12 and 13 as 01.
            text += padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2);
            break;
        case DateField::Minute:
            text += padded(time.minute(), 2);
            break;
        case DateField::Second:
            text += padded(time.second(), 2);
            break;
        }
    }
    return text;
}

DateParse parseDateChecked(QStringView text, QStringView format) {
    // A blank text gets its own error before parsing; otherwise the trimmed text is parsed so
    // surrounding blanks never reach a literal.
    if (text.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("ORA-01840: input value not long enough for date format")};
    return DateTextParser(text.trimmed()).parse(format);
}

std::optional<QDateTime> parseDate(QStringView text, QStringView format) {
    // The error text is dropped; only whether a date came out remains.
    return parseDateChecked(text, format).date;
}

} // namespace server
