/*
 * Maps a Variant to the QVariant a driver binds, switching on baseType(), which masks off the
 * array and by-reference marks.
 */
#include "platform/db/BindValue.h"

#include "platform/core/DateTime.h"

namespace platform::db {

QVariant serverBindValue(const Variant& value, const BindForms& forms) {
    switch (value.baseType()) {
    case Variant::Empty:
    case Variant::Null:
        return QVariant();
    case Variant::Date:
        return forms.date(DateTime::toQDateTime(value.toDateTime()));
    case Variant::Boolean:
        return value.toBool() ? 1 : 0;
    case Variant::Single:
    case Variant::Double:
    case Variant::Currency:
        return forms.number(value.toDouble());
    case Variant::OleStr:
    case Variant::String:
    case Variant::UString: {
        const QString text = value.toString();
        // An empty string binds as an invalid QVariant, the same NULL that Empty and Null give.
        return text.isEmpty() ? QVariant() : QVariant(text); // the server's '' is NULL
    }
    default:
        // SmallInt, Byte, Word, Int64, UInt64 and the other integer codes bind as 64-bit integers
        // through toInt64.
        return value.toInt64();
    }
}

} // namespace platform::db
