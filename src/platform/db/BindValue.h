#pragma once
#include "platform/core/Variant.h"

#include <QDateTime>
#include <QVariant>
#include <functional>

namespace platform::db {

// How a driver writes the two values whose form is its engine's own; each refuses (DatabaseError)
// what the server cannot hold.
struct BindForms {
    std::function<QVariant(const QDateTime&)> date; // a date, whole seconds, as a zone-free holder
    std::function<QVariant(double)> number;         // a number with a fraction
};

// The value a driver binds for a parameter, by the server's rules whatever the engine: Empty, Null
// and the empty text are NULL, a boolean is 1 or 0, whole types are integers, and dates and
// fractional numbers take the engine's forms.
QVariant serverBindValue(const Variant& value, const BindForms& forms);

} // namespace platform::db
