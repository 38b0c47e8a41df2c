// Conversions between the server's types: the implicit ones applied when a value is stored in a
// column, and TO_CHAR / TO_DATE / TO_NUMBER.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "NumberFormat.h"

#include "../Session.h"
#include "../Values.h"

#include <cmath>

namespace server::functions {

namespace {

void asNumber(sqlite3_context* ctx, const Arguments& a) {
    switch (a.kind(0)) {
    case ValueKind::Null:
        return sqlite3_result_null(ctx);
    case ValueKind::Number:
        a.number(0); // refuses a value beyond the server's NUMBER (a bound infinity)
        return sqlite3_result_value(ctx, a.raw(0));
    default:
        return resultNumber(ctx, a.number(0));
    }
}

void asDate(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    resultDate(ctx, a.date(0));
}

void asText(sqlite3_context* ctx, const Arguments& a) {
    resultText(ctx, a.text(0).value_or(QString()));
}

// Lengths are counted in characters, as VARCHAR2(n CHAR) counts them.
qsizetype characterCount(const QString& text) {
    qsizetype count = text.size();
    for (QChar c : text)
        count -= c.isLowSurrogate() ? 1 : 0;
    return count;
}

// ORA_AS_VARCHAR2(value, length, '"SCHEMA"."TABLE"."COLUMN"'): a value stored in a VARCHAR2(length)
// column; SQLite would store a text of any length.
void asColumnText(sqlite3_context* ctx, const Arguments& a) {
    const std::optional<QString> text = a.text(0);
    if (!text) return sqlite3_result_null(ctx);
    const qsizetype length = characterCount(*text);
    const qint64 maximum = a.whole(1);
    if (length > maximum)
        throw ServerError(
            QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                .arg(a.text(2).value_or(QString()), QString::number(length), QString::number(maximum)));
    resultText(ctx, *text);
}

// ORA_CAST_NUMBER(number, precision, scale): CAST to NUMBER(p, s) rounds to s places and refuses
// what keeps more than p - s digits before the point.
void castNumber(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    const int scale = int(a.whole(2));
    const double rounded = roundDecimal(a.number(0).value(), scale);
    if (std::fabs(rounded) >= std::pow(10.0, double(a.whole(1) - scale)))
        throw ServerError(
            QStringLiteral("ORA-01438: value larger than specified precision allowed for this column"));
    resultNumber(ctx, Number::of(rounded));
}

// ORA_CAST_TEXT(text, length, padded): CAST to VARCHAR2(n) refuses a longer text; CHAR(n) also pads
// a shorter one with blanks.
void castText(sqlite3_context* ctx, const Arguments& a) {
    const std::optional<QString> text = a.text(0);
    if (!text) return sqlite3_result_null(ctx);
    const qsizetype length = characterCount(*text);
    const qint64 maximum = a.whole(1);
    if (length > maximum) throw ServerError(QStringLiteral("ORA-25137: Data value out of range"));
    resultText(ctx, a.whole(2) != 0 ? *text + QString(qsizetype(maximum) - length, u' ') : *text);
}

void toChar(sqlite3_context* ctx, const Arguments& a) {
    const bool hasFormat = a.count() > 1;
    if (a.isNull(0) || (hasFormat && a.isNull(1))) return sqlite3_result_null(ctx);
    if (!hasFormat) return resultText(ctx, *a.text(0));
    const QString format = *a.text(1);
    if (a.kind(0) == ValueKind::Date) return resultText(ctx, formatDate(a.date(0), format));
    resultText(ctx, formatNumber(a.number(0).value(), format, a.session()));
}

void toDate(sqlite3_context* ctx, const Arguments& a) {
    const bool hasFormat = a.count() > 1;
    if (a.isNull(0) || (hasFormat && a.isNull(1))) return sqlite3_result_null(ctx);
    if (a.kind(0) == ValueKind::Date) return sqlite3_result_value(ctx, a.raw(0));
    // A number is read through its text, as the server does: TO_DATE(20240131, 'YYYYMMDD').
    const QString format = hasFormat ? *a.text(1) : a.session().dateFormat;
    resultDate(ctx, parseDateOrThrow(*a.text(0), format));
}

// TO_NUMBER(text, model): the model only tells which character is the decimal point ('.' or the
// session's D); group separators are read and ignored.
void toNumber(sqlite3_context* ctx, const Arguments& a) {
    const bool hasFormat = a.count() > 1;
    if (a.isNull(0) || (hasFormat && a.isNull(1))) return sqlite3_result_null(ctx);
    if (!hasFormat || a.kind(0) != ValueKind::Text) return asNumber(ctx, a);
    const QString model = a.text(1)->toUpper();
    const SessionState& session = a.session();
    const QChar point = model.contains(u'D') ? session.decimalSeparator : QChar(u'.');
    const QChar group = model.contains(u'G') ? session.groupSeparator : QChar(u',');
    QString text = *a.text(0);
    if (group != point) text.remove(group);
    resultNumber(ctx, parseNumberOrThrow(text, point));
}

} // namespace

void registerConversions(Session& session) {
    session.addFunction("ORA_AS_NUMBER", 1, sqlFunction<asNumber>, true);
    session.addFunction("ORA_AS_DATE", 1, sqlFunction<asDate>, true);
    session.addFunction("ORA_AS_TEXT", 1, sqlFunction<asText>, true);
    session.addFunction("ORA_AS_VARCHAR2", 3, sqlFunction<asColumnText>, true);
    session.addFunction("ORA_CAST_NUMBER", 3, sqlFunction<castNumber>, true);
    session.addFunction("ORA_CAST_TEXT", 3, sqlFunction<castText>, true);
    for (int args : {1, 2}) {
        session.addFunction("TO_CHAR", args, sqlFunction<toChar>, true);
        session.addFunction("TO_DATE", args, sqlFunction<toDate>, true);
        session.addFunction("TO_NUMBER", args, sqlFunction<toNumber>, true);
    }
}

} // namespace server::functions
