#include "ValueComparison.h"

#include "../Values.h"

#include <cmath>

namespace server::functions {
namespace {

int threeWay(auto x, auto y) {
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

ValueKind comparisonKind(ValueKind x, ValueKind y) {
    if (x == ValueKind::Number || y == ValueKind::Number) return ValueKind::Number;
    if (x == ValueKind::Date || y == ValueKind::Date) return ValueKind::Date;
    return ValueKind::Text;
}

int compareAs(ValueKind kind, const Arguments& a, int i, int j) {
    switch (kind) {
    case ValueKind::Number: {
        const Number x = a.number(i), y = a.number(j);
        if (x.isInteger && y.isInteger) return threeWay(x.integer, y.integer);
        // Against zero only the sign counts: rounding a finite number to the server's precision keeps
        // its sign and never makes it zero (the reports' "valor <> 0" and "valor > 0", once per title).
        if (y.value() == 0 && std::isfinite(x.value())) return threeWay(x.value(), 0.0);
        if (x.value() == 0 && std::isfinite(y.value())) return threeWay(0.0, y.value());
        return threeWay(toServerPrecision(x.value()), toServerPrecision(y.value()));
    }
    case ValueKind::Date:
        return threeWay(a.date(i), a.date(j));
    default:
        return threeWay(a.text(i)->toUtf8(), a.text(j)->toUtf8());
    }
}

} // namespace server::functions
