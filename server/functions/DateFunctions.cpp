// Calendar built-ins on the server's DATE.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "DateArithmetic.h"

#include "../Session.h"
#include "../Values.h"

namespace server::functions {

namespace {

void addMonthsTo(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    // More months than the range of dates spans can only leave it; cutting the count to an int
    // would silently land on some other date instead.
    constexpr qint64 kMonthsBeyondRange = 12 * 15000;
    const qint64 months = a.whole(1);
    if (months > kMonthsBeyondRange || months < -kMonthsBeyondRange) throw ServerError(dateOutOfRangeError());
    resultDate(ctx, addMonths(a.date(0), int(months)));
}

void lastDay(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return sqlite3_result_null(ctx);
    resultDate(ctx, lastDayOfMonth(a.date(0)));
}

} // namespace

void registerDateFunctions(Session& session) {
    session.addFunction("ADD_MONTHS", 2, sqlFunction<addMonthsTo>, true);
    session.addFunction("LAST_DAY", 1, sqlFunction<lastDay>, true);
}

} // namespace server::functions
