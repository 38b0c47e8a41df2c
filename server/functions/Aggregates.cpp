// SUM as aggregate and window function. Integers add exactly; other numbers add with Neumaier's
// compensation, so a million cent amounts still total exact cents. The inverse step lets SQLite
// slide a window frame without summing it again.
#include "Arguments.h"
#include "BuiltinGroups.h"

#include "../Session.h"
#include "../Values.h"

#include <algorithm>
#include <cmath>

namespace server::functions {

namespace {

// Lives in SQLite's zero-filled aggregate context: plain data only.
struct SumState {
    qint64 rows;
    qint64 realRows;
    bool integerOverflowed;
    qint64 integerSum;
    double realSum;
    double compensation;
    double largest; // the magnitude that decides how many decimals the total carries

    void addReal(double x) {
        const double t = realSum + x;
        compensation += std::fabs(realSum) >= std::fabs(x) ? (realSum - t) + x : (x - t) + realSum;
        realSum = t;
    }

    void add(const Number& n, int direction) {
        rows += direction;
        largest = std::max(largest, std::fabs(n.value()));
        if (n.isInteger) {
            qint64 sum;
            const qint64 term = direction * n.integer;
            if (!__builtin_add_overflow(integerSum, term, &sum)) {
                integerSum = sum;
                return;
            }
            integerOverflowed = true;
            addReal(double(term));
            return;
        }
        realRows += direction;
        addReal(direction * n.real);
    }

    void result(sqlite3_context* ctx) const {
        if (rows == 0) return sqlite3_result_null(ctx);
        if (realRows == 0 && !integerOverflowed) return sqlite3_result_int64(ctx, integerSum);
        const double total = (realSum + compensation) + double(integerSum);
        server::resultNumber(ctx, atPrecisionOf(total, std::max(largest, std::fabs(total))));
    }
};

SumState* state(sqlite3_context* ctx, bool create) {
    return static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState)) : 0));
}

template <int direction> void sumStep(sqlite3_context* ctx, const Arguments& a) {
    if (a.isNull(0)) return;
    const Number n = a.number(0);
    if (SumState* s = state(ctx, true))
        s->add(n, direction);
    else
        sqlite3_result_error_nomem(ctx);
}

void sumValue(sqlite3_context* ctx) {
    if (const SumState* s = state(ctx, false))
        s->result(ctx);
    else
        sqlite3_result_null(ctx);
}

} // namespace

void registerAggregates(Session& session) {
    session.addWindowFunction("SUM", 1, sqlFunction<sumStep<1>>, sumValue, sumValue,
                              sqlFunction<sumStep<-1>>);
}

} // namespace server::functions
