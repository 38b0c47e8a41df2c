// Conversions between the server's types: the implicit ones applied when a value is stored in a
// column, and TO_CHAR / TO_DATE / TO_NUMBER.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "NumberFormat.h"

#include "../Session.h"
#include "../Values.h"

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
    for (int args : {1, 2}) {
        session.addFunction("TO_CHAR", args, sqlFunction<toChar>, true);
        session.addFunction("TO_DATE", args, sqlFunction<toDate>, true);
        session.addFunction("TO_NUMBER", args, sqlFunction<toNumber>, true);
    }
}

} // namespace server::functions
