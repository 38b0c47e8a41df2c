#pragma once
// Conversions between the cells of the client cache and Variant.
#include "platform/core/Variant.h"
#include "platform/db/FieldType.h"

#include <QVariant>

namespace platform::db {

Variant cellToVariant(FieldType type, const QVariant& cell);
// Throws ConversionError when the value does not fit the field's type.
QVariant variantToCell(FieldType type, const Variant& value);

} // namespace platform::db
