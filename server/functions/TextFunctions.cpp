// Text built-ins. Positions and lengths count characters (code points), not bytes; any result
// that comes out empty is NULL.
#include "Arguments.h"
#include "BuiltinGroups.h"

#include "../Session.h"
#include "../Values.h"

#include <algorithm>

namespace server::functions {

namespace {

using CodePoints = QList<uint>;

CodePoints codePoints(const QString& s) {
    return s.toUcs4();
}

QString fromCodePoints(const CodePoints& points, qsizetype from, qsizetype count) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + from, count);
}

void upper(sqlite3_context* ctx, const Arguments& a) {
    resultText(ctx, a.text(0).value_or(QString()).toUpper());
}

void lower(sqlite3_context* ctx, const Arguments& a) {
    resultText(ctx, a.text(0).value_or(QString()).toLower());
}

void length(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    // A BLOB's length is its bytes: they are no text to count characters of.
    if (sqlite3_value_type(a.raw(0)) == SQLITE_BLOB)
        return sqlite3_result_int64(ctx, sqlite3_value_bytes(a.raw(0)));
    sqlite3_result_int64(ctx, codePoints(*a.text(0)).size());
}

// SUBSTR(s, start[, len]): start 0 counts as 1, a negative start counts from the end.
void substr(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const CodePoints s = codePoints(*a.text(0));
    qint64 start = a.whole(1);
    if (start == 0)
        start = 1;
    else if (start < 0)
        start += s.size() + 1;
    if (start < 1 || start > s.size()) return sqlite3_result_null(ctx);
    const qint64 available = s.size() - start + 1;
    const qint64 count = a.count() > 2 ? std::min(a.whole(2), available) : available;
    if (count < 1) return sqlite3_result_null(ctx);
    resultText(ctx, fromCodePoints(s, start - 1, count));
}

// INSTR(s, sub[, position[, occurrence]]): a negative position searches backwards from the end.
void instr(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const CodePoints s = codePoints(*a.text(0));
    const CodePoints sub = codePoints(*a.text(1));
    const qint64 position = a.count() > 2 ? a.whole(2) : 1;
    const qint64 occurrence = a.count() > 3 ? a.whole(3) : 1;
    if (position == 0 || occurrence < 1)
        throw ServerError(QStringLiteral("ORA-01428: argument '%1' is out of range")
                              .arg(position == 0 ? position : occurrence));
    // A start beyond either end finds nothing (and keeps the index arithmetic below in range).
    if (position > s.size() || position < -s.size()) return sqlite3_result_int64(ctx, 0);
    auto matchesAt = [&](qint64 i) {
        return i >= 0 && i + sub.size() <= s.size() && std::equal(sub.begin(), sub.end(), s.begin() + i);
    };
    const bool backwards = position < 0;
    qint64 i = backwards ? s.size() + position - sub.size() + 1 : position - 1;
    qint64 found = 0;
    for (; i >= 0 && i + sub.size() <= s.size(); i += backwards ? -1 : 1) {
        if (matchesAt(i) && ++found == occurrence) return sqlite3_result_int64(ctx, i + 1);
    }
    sqlite3_result_int64(ctx, 0);
}

// LPAD / RPAD(s, n[, pad]): the result is exactly n characters, at most kMaxTextLength; a longer s
// is cut.
template <bool left> void pad(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const CodePoints s = codePoints(*a.text(0));
    const qint64 width = std::min<qint64>(a.whole(1), kMaxTextLength);
    if (width < 1) return sqlite3_result_null(ctx);
    if (width <= s.size()) return resultText(ctx, fromCodePoints(s, 0, width));
    const CodePoints filler = codePoints(a.count() > 2 ? *a.text(2) : QStringLiteral(" "));
    CodePoints padding;
    for (qint64 i = 0; i < width - s.size(); ++i)
        padding.append(filler[i % filler.size()]);
    const CodePoints result = left ? padding + s : s + padding;
    resultText(ctx, fromCodePoints(result, 0, result.size()));
}

// TRIM, LTRIM, RTRIM: blanks by default, or any character of the given set.
template <bool fromStart, bool fromEnd> void trim(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const QString s = *a.text(0);
    const QString set = a.count() > 1 ? *a.text(1) : QStringLiteral(" ");
    qsizetype begin = 0, end = s.size();
    while (fromStart && begin < end && set.contains(s[begin]))
        ++begin;
    while (fromEnd && end > begin && set.contains(s[end - 1]))
        --end;
    resultText(ctx, s.mid(begin, end - begin));
}

// REPLACE(s, what[, with]): a NULL or missing replacement removes every occurrence.
void replace(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    QString s = *a.text(0);
    if (!a.isNull(1)) {
        const QString what = *a.text(1);
        const QString with = a.count() > 2 ? a.text(2).value_or(QString()) : QString();
        // Checked before the text is built: nested REPLACEs would otherwise grow it geometrically.
        if (s.size() + s.count(what) * (with.size() - what.size()) > kMaxTextLength)
            throw ServerError(errors::textTooLong);
        s.replace(what, with);
    }
    resultText(ctx, s);
}

} // namespace

void registerTextFunctions(Session& session) {
    session.addFunction("UPPER", 1, sqlFunction<upper>, true);
    session.addFunction("LOWER", 1, sqlFunction<lower>, true);
    session.addFunction("LENGTH", 1, sqlFunction<length>, true);
    session.addFunction("TRIM", 1, sqlFunction<trim<true, true>>, true);
    for (int args : {2, 3}) {
        session.addFunction("SUBSTR", args, sqlFunction<substr>, true);
        session.addFunction("LPAD", args, sqlFunction<pad<true>>, true);
        session.addFunction("RPAD", args, sqlFunction<pad<false>>, true);
        session.addFunction("REPLACE", args, sqlFunction<replace>, true);
    }
    for (int args : {2, 3, 4})
        session.addFunction("INSTR", args, sqlFunction<instr>, true);
    for (int args : {1, 2}) {
        session.addFunction("LTRIM", args, sqlFunction<trim<true, false>>, true);
        session.addFunction("RTRIM", args, sqlFunction<trim<false, true>>, true);
    }
}

} // namespace server::functions
