/*
 * Converts cache cells to Variants and back, both keyed by the field's FieldType; an invalid
 * QVariant stands for NULL in either direction.
 */
#include "platform/db/CellValue.h"

namespace platform::db {

Variant cellToVariant(FieldType type, const QVariant& cell) {
    if (!cell.isValid()) return Variant::null();
    switch (type) {
    case FieldType::Float:
        return Variant(cell.toDouble());
    case FieldType::Integer:
        return Variant(cell.toLongLong());
    case FieldType::DateTime:
        return Variant::date(cell.toDouble());
    case FieldType::Blob:
        // Each blob byte becomes one character through Latin-1, and variantToCell reverses this
        // with toLatin1.
        return Variant::string(QString::fromLatin1(cell.toByteArray()));
    default:
        return Variant::string(cell.toString());
    }
}

QVariant variantToCell(FieldType type, const Variant& value) {
    // Null and Empty both write an invalid cell, so reading that cell back yields Null, not Empty.
    if (value.isNull() || value.isEmpty()) return QVariant();
    switch (type) {
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Integer:
        return value.toInt64();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Blob:
        return value.toString().toLatin1();
    default:
        return value.toString();
    }
}

} // namespace platform::db
