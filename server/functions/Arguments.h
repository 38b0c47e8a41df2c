#pragma once
// What every built-in shares: reading its arguments the way the server converts values, and
// turning a ServerError thrown anywhere in its body into the function's error result.
#include "../ServerError.h"
#include "../SessionState.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace server::functions {

// A number as the server computes it: an exact 64-bit integer while it fits, else a double.
struct Number {
    bool isInteger = true;
    qint64 integer = 0;
    double real = 0;

    static Number of(qint64 n) { return {true, n, 0}; }
    static Number of(double n) { return {false, 0, n}; }
    double value() const { return isInteger ? double(integer) : real; }
};

enum class ValueKind { Null, Number, Date, Text };

// The longest text a built-in makes, in characters: the server's VARCHAR2 limit in SQL. Beyond
// it concatenation and REPLACE fail, and LPAD/RPAD stop there, so no statement can make a
// built-in allocate without bound.
inline constexpr qsizetype kMaxTextLength = 4000;

namespace errors {
inline const QString textTooLong = QStringLiteral("ORA-01489: result of string concatenation is too long");
inline const QString invalidNumber = QStringLiteral("ORA-01722: invalid number");
inline const QString divisorIsZero = QStringLiteral("ORA-01476: divisor is equal to zero");
inline const QString expectedNumberGotDate =
    QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
inline const QString expectedDateGotNumber =
    QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
} // namespace errors

class Arguments {
public:
    Arguments(sqlite3_context* ctx, int count, sqlite3_value** values)
        : m_ctx(ctx), m_count(count), m_values(values) {}

    int count() const { return m_count; }
    sqlite3_value* raw(int i) const { return m_values[i]; }
    SessionState& session() const;

    // The empty string counts as NULL, as everywhere on the server.
    bool isNull(int i) const;
    bool anyNull() const;
    ValueKind kind(int i) const;

    // Throws ServerError (ORA-01722 for text that is no number, ORA-00932 for a date, ORA-01426
    // for a value beyond the server's NUMBER).
    Number number(int i) const;
    // The number cut to a whole one, as the server reads counts and positions.
    qint64 whole(int i) const;
    // A date, or text read with the session's date format; a number throws ORA-00932.
    QDateTime date(int i) const;
    // Text as the server converts it under the session's settings; nullopt for NULL.
    std::optional<QString> text(int i) const;

private:
    sqlite3_context* m_ctx;
    int m_count;
    sqlite3_value** m_values;
};

// Reads a text as a date in a format model, throwing the server's error when it does not fit.
QDateTime parseDateOrThrow(const QString& text, const QString& format);
// Reads a text as a number with the given decimal character, throwing ORA-01722 for a text that is
// no number and ORA-01426 for one beyond NUMBER.
Number parseNumberOrThrow(const QString& text, QChar decimalSeparator);

void resultNumber(sqlite3_context* ctx, const Number& n);

// Rounds a computed difference to the digits its operands carry, so that 0.3 - 0.1 - 0.2 is 0
// and not the binary residue 2.8e-17.
double atPrecisionOf(double result, double magnitude);

using Body = void (*)(sqlite3_context*, const Arguments&);

// The SQLite entry point of a built-in: server errors become the statement's error.
template <Body body> void sqlFunction(sqlite3_context* ctx, int count, sqlite3_value** values) {
    try {
        body(ctx, Arguments(ctx, count, values));
    } catch (const ServerError& e) {
        const QByteArray utf8 = e.text().toUtf8();
        sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
    }
}

} // namespace server::functions
