#pragma once
// How the embedded server represents the server's types inside SQLite, and the conversions
// every server function shares.
//
//  - NUMBER: SQLite INTEGER or REAL. Texts of numbers carry at most 15 significant digits, which is
//    what makes sums of cents print as cents.
//  - DATE:   a tagged 8-byte BLOB (StoredDate.h); no text is ever a date.
//  - VARCHAR2: TEXT; the empty string never appears, it is NULL.
#include "StoredDate.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace server {

struct SessionState;

// A SQLite value that holds a stored DATE; nullopt for any other value.
std::optional<QDateTime> dateValue(sqlite3_value* v);

// Shortest decimal text of a number (15 significant digits, no exponent for ordinary sizes),
// with the given decimal character. 3.5 -> "3.5", 10 -> "10", 0.1+0.2 -> "0.3".
QString numberToText(double n, QChar decimalSeparator = u'.');
// A number as the server turns it into text (TO_CHAR without a format, ||, implicit conversions):
// the shortest decimal text without a leading zero, 0.5 -> ".5", -0.5 -> "-.5".
QString numberToServerText(double n, QChar decimalSeparator);
// Parses a number as the server reads text: blanks trimmed, the session's decimal character;
// nullopt for a text that is no number. A number written too large for NUMBER ("1e999", read as
// infinity) is returned as it reads, and one written with more digits than held
// (exceedsHeldDigits) as infinity: the caller refuses both with ORA-01426, not ORA-01722.
std::optional<double> numberFromText(QStringView text, QChar decimalSeparator = u'.');

// The server's NUMBER holds magnitudes below 1e126; anything beyond, infinity and NaN included,
// is the error ORA-01426 wherever it would enter or leave the server.
inline constexpr double kNumberLimit = 1e126;
bool fitsNumber(double n);
QString numericOverflowError();
// A number is held to 15 significant digits (toServerPrecision). Where that would change what was
// written or computed exactly - a literal or text with more digits ("9223372036854775807"), a whole
// result of more digits (9223372036854775807 + 1) - the server refuses it with ORA-01426 rather
// than hold a rounded value that prints as if exact.
inline constexpr int kHeldDigits = 15;
// The significant digits of a number's text beyond kHeldDigits (leading and trailing zeros do not count).
bool exceedsHeldDigits(QStringView numberText);
// Whether a whole number keeps its value when held: at most kHeldDigits significant digits.
bool holdsWhole(qint64 n);
bool holdsWhole(double n);

// Rounds half away from zero on the decimal value (ROUND(2.345, 2) = 2.35), not on the binary one.
double roundDecimal(double n, int places = 0);
// Cuts toward zero at the given number of decimal places.
double truncDecimal(double n, int places = 0);
// The number as the server holds it: 15 significant decimal digits, so 0.1+0.2 equals 0.3.
double toServerPrecision(double n);
// The same held value as mantissa x 10^exponent, the mantissa of at most 15 digits: 0.07 -> 7, -2.
struct DecimalValue {
    qint64 mantissa = 0;
    int exponent = 0;
};
DecimalValue heldDecimal(double n);

// Text of a SQLite value as the server turns it into text under the session's settings
// (numbers with its decimal character, dates with its date format). Null for NULL.
std::optional<QString> valueToText(sqlite3_value* v, const SessionState& session);

// Results: the empty string is returned as NULL, as the server does.
void resultText(sqlite3_context* ctx, const QString& text);
// A date outside years -4712 .. 9999 is the error ORA-01841.
void resultDate(sqlite3_context* ctx, const QDateTime& dt);
// A number the server cannot hold (fitsNumber) is the error ORA-01426.
void resultNumber(sqlite3_context* ctx, double n);
// Raises a server error ("ORA-01722: invalid number") from inside a function.
void resultError(sqlite3_context* ctx, const QString& oraText);

} // namespace server

namespace server {
// Date texts in the server's format models: DD, MM, YYYY, RR, YY, HH24, HH, MI, SS, MON and any
// other character copied as it stands. Parsing fails with std::nullopt (the caller raises ORA-01843
// or ORA-01861).
QString formatDate(const QDateTime& dt, QStringView format);
std::optional<QDateTime> parseDate(QStringView text, QStringView format);
// As parseDate, with the server's error text when the text does not fit the format
// ("ORA-01843: not a valid month", "ORA-01861: literal does not match format string", ...).
struct DateParse {
    std::optional<QDateTime> date;
    QString oraError;
};
DateParse parseDateChecked(QStringView text, QStringView format);
} // namespace server
