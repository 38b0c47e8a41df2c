// NVL, NVL2, DECODE, GREATEST and LEAST: choosing among values with the server's NULL and
// comparison rules.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "ValueComparison.h"

#include "../Session.h"
#include "../Values.h"

namespace server::functions {

namespace {

// Emits argument i converted to the given kind, so GREATEST and LEAST return their pick in the
// type of the first argument; any kind other than Number or Date goes out as text.
void resultAs(sqlite3_context* ctx, ValueKind kind, const Arguments& a, int i) {
    switch (kind) {
    case ValueKind::Number:
        return resultNumber(ctx, a.number(i));
    case ValueKind::Date:
        return resultDate(ctx, a.date(i));
    default:
        return resultText(ctx, *a.text(i));
    }
}

// Hands back the chosen argument's value unchanged; isNull treats an empty string as NULL, so
// NVL('', 'x') gives 'x'.
void nvl(sqlite3_context* ctx, const Arguments& a) {
    sqlite3_result_value(ctx, a.raw(a.isNull(0) ? 1 : 0));
}

void nvl2(sqlite3_context* ctx, const Arguments& a) {
    sqlite3_result_value(ctx, a.raw(a.isNull(0) ? 2 : 1));
}

// DECODE(e, s1, r1, ..., [default]): NULL matches NULL.
void decode(sqlite3_context* ctx, const Arguments& a) {
    if (a.count() < 3) throw ServerError(QStringLiteral("ORA-00938: not enough arguments for function"));
    for (int s = 1; s + 1 < a.count(); s += 2) {
        // Two NULLs match, and one NULL against a value never does; otherwise both sides compare
        // under the kind that comparisonKind picks for the pair.
        const bool match = a.isNull(0) || a.isNull(s)
                               ? a.isNull(0) && a.isNull(s)
                               : compareAs(comparisonKind(a.kind(0), a.kind(s)), a, 0, s) == 0;
        if (match) return sqlite3_result_value(ctx, a.raw(s + 1));
    }
    // Pairs start at index 1, so an even count leaves one trailing argument: DECODE(e, s1, r1, d)
    // has 4 arguments and returns d when nothing matches.
    const bool hasDefault = a.count() % 2 == 0;
    if (hasDefault) return sqlite3_result_value(ctx, a.raw(a.count() - 1));
    sqlite3_result_null(ctx);
}

// GREATEST / LEAST: any NULL gives NULL; the first argument decides how all of them compare.
template <int wanted> void extreme(sqlite3_context* ctx, const Arguments& a) {
    if (a.count() == 0) throw ServerError(QStringLiteral("ORA-00938: not enough arguments for function"));
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const ValueKind kind = a.kind(0);
    // Only a strictly greater (GREATEST) or smaller (LEAST) value replaces best, so among equal
    // values the earliest wins.
    int best = 0;
    for (int i = 1; i < a.count(); ++i)
        if (compareAs(kind, a, i, best) == wanted) best = i;
    resultAs(ctx, kind, a, best);
}

} // namespace

void registerConditionals(Session& session) {
    session.addFunction("NVL", 2, sqlFunction<nvl>, true);
    session.addFunction("NVL2", 3, sqlFunction<nvl2>, true);
    session.addFunction("DECODE", -1, sqlFunction<decode>, true);
    session.addFunction("GREATEST", -1, sqlFunction<extreme<1>>, true);
    session.addFunction("LEAST", -1, sqlFunction<extreme<-1>>, true);
}

} // namespace server::functions
