#include "ValueComparison.h"

#include "../Values.h"

#include <QByteArrayView>

#include <cmath>

namespace server::functions {
namespace {

int threeWay(auto x, auto y) {
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The bytes of a text value held by SQLite when they are ASCII, which any conversion keeps as they
// are; empty otherwise.
QByteArrayView asciiBytes(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return {};
    const QByteArrayView bytes(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return {};
    return bytes;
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
    default: {
        // Texts compare by their UTF-8 bytes; ASCII stored as text is its own, and needs no copy (the
        // reports' "nvl(ge.tipo,'R') = 'A'", once per row).
        const QByteArrayView x = asciiBytes(a.raw(i)), y = asciiBytes(a.raw(j));
        if (!x.isEmpty() && !y.isEmpty()) return threeWay(x, y);
        return threeWay(a.text(i)->toUtf8(), a.text(j)->toUtf8());
    }
    }
}

} // namespace server::functions
