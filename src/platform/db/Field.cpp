/*
 * Reads and writes one column's cells through its Query, converting between the cache's QVariant
 * cells and Variant by the field's type with cellToVariant and variantToCell. value() and the
 * typed getters read the current row, or the edit buffer while editing. valueAt reads any row
 * without moving the cursor. The typed getters check for null before converting, and display text
 * and width follow from the type.
 */
#include "platform/db/Field.h"

#include "platform/db/CellValue.h"
#include "platform/db/Query.h"

namespace platform::db {

namespace {
// A text whose size the server does not tell (an expression): as wide as a short name.
constexpr int kUndeclaredTextWidth = 20;
} // namespace

Variant Field::value() const {
    return cellToVariant(m_type, m_query.currentCell(m_column));
}

Variant Field::valueAt(int row) const {
    return cellToVariant(m_type, m_query.cellAt(row, m_column));
}

void Field::setValue(const Variant& value) {
    m_query.setEditCell(m_column, variantToCell(m_type, value));
}

// A null cell is an invalid QVariant. This holds for an unposted edit as well, since currentCell
// reads the edit buffer then.
bool Field::isNull() const {
    return !m_query.currentCell(m_column).isValid();
}

QString Field::asString() const {
    return isNull() ? QString() : value().toString();
}

double Field::asFloat() const {
    return isNull() ? 0.0 : value().toDouble();
}

qint32 Field::asInteger() const {
    return isNull() ? 0 : value().toInt();
}

double Field::asDateTime() const {
    return isNull() ? 0.0 : value().toDateTime();
}

QByteArray Field::asBytes() const {
    const QVariant cell = m_query.currentCell(m_column);
    // Blob bytes come straight from the cell, so a null blob gives an empty array. Other types
    // give the UTF-8 of their text.
    if (m_type == FieldType::Blob) return cell.toByteArray();
    return isNull() ? QByteArray() : value().toString().toUtf8();
}

QString Field::displayText() const {
    return displayTextOf(m_type, value());
}

QString Field::displayTextAt(int row) const {
    return displayTextOf(m_type, valueAt(row));
}

int Field::displayWidth() const {
    switch (m_type) {
    case FieldType::String:
        // A VARCHAR2(30) column is 30 wide. An expression reports no size and gets 20.
        return m_size > 0 ? m_size : kUndeclaredTextWidth;
    case FieldType::Integer:
        return 10;
    case FieldType::Float:
        return 14; // "-1.234.567,89" and a little room
    case FieldType::DateTime:
        return 10; // "dd/mm/yyyy"
    case FieldType::Blob:
        return 6; // "(BLOB)"
    case FieldType::Unknown:
        break;
    }
    return kUndeclaredTextWidth;
}

QString Field::displayTextOf(FieldType type, const Variant& value) {
    // A null value shows as empty text for every type, Blob included.
    if (value.isNull()) return QString();
    if (type == FieldType::Blob) return QStringLiteral("(BLOB)");
    return value.toString();
}

} // namespace platform::db
