#include "platform/core/Variant.h"

#include "platform/core/ConversionError.h"
#include "platform/core/TextConversion.h"

#include <cmath>
#include <limits>

namespace platform {

Variant Variant::null() {
    return Variant(Null, std::monostate{});
}
Variant Variant::smallInt(qint16 value) {
    return Variant(SmallInt, qint64(value));
}
Variant Variant::shortInt(qint8 value) {
    return Variant(ShortInt, qint64(value));
}
Variant Variant::byte(quint8 value) {
    return Variant(Byte, qint64(value));
}
Variant Variant::word(quint16 value) {
    return Variant(Word, qint64(value));
}
Variant Variant::longWord(quint32 value) {
    return Variant(LongWord, qint64(value));
}
Variant Variant::uint64(quint64 value) {
    return Variant(UInt64, value);
}
Variant Variant::single(float value) {
    return Variant(Single, double(value));
}
// Currency keeps four decimal places.
Variant Variant::currency(double value) {
    return Variant(Currency, std::round(value * 10000.0) / 10000.0);
}
Variant Variant::date(double days) {
    return Variant(Date, days);
}
Variant Variant::string(const QString& value) {
    return Variant(String, value);
}
Variant Variant::oleStr(const QString& value) {
    return Variant(OleStr, value);
}

Variant Variant::array(Type elementType, const QList<Variant>& items) {
    return Variant(quint16(elementType | ArrayMark), std::make_shared<const QList<Variant>>(items));
}

Variant Variant::byReference() const {
    Variant copy = *this;
    copy.m_type |= ByRefMark;
    return copy;
}

QList<Variant> Variant::items() const {
    if (const auto* items = std::get_if<Items>(&m_value)) return **items;
    return {};
}

QString Variant::typeName(quint16 type) {
    QString name;
    switch (type & TypeMask) {
    case Empty:
        name = QStringLiteral("Empty");
        break;
    case Null:
        name = QStringLiteral("Null");
        break;
    case SmallInt:
        name = QStringLiteral("Smallint");
        break;
    case Integer:
        name = QStringLiteral("Integer");
        break;
    case Single:
        name = QStringLiteral("Single");
        break;
    case Double:
        name = QStringLiteral("Double");
        break;
    case Currency:
        name = QStringLiteral("Currency");
        break;
    case Date:
        name = QStringLiteral("Date");
        break;
    case OleStr:
        name = QStringLiteral("OleStr");
        break;
    case Boolean:
        name = QStringLiteral("Boolean");
        break;
    case ShortInt:
        name = QStringLiteral("ShortInt");
        break;
    case Byte:
        name = QStringLiteral("Byte");
        break;
    case Word:
        name = QStringLiteral("Word");
        break;
    case LongWord:
        name = QStringLiteral("LongWord");
        break;
    case Int64:
        name = QStringLiteral("Int64");
        break;
    case UInt64:
        name = QStringLiteral("UInt64");
        break;
    case String:
        name = QStringLiteral("String");
        break;
    case UString:
        name = QStringLiteral("UnicodeString");
        break;
    default:
        name = QStringLiteral("Unknown");
        break;
    }
    if (type & ArrayMark) name.prepend(QStringLiteral("Array "));
    return name;
}

void Variant::failCast(quint16 target) const {
    throw ConversionError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                              .arg(typeName(m_type), typeName(target)));
}

void Variant::failOverflow(quint16 target) const {
    throw ConversionError(QStringLiteral("Overflow while converting variant of type (%1) into type (%2)")
                              .arg(typeName(m_type), typeName(target)));
}

void Variant::requireScalar(quint16 target) const {
    if (isNull() || isArray()) failCast(target);
}

QString Variant::toString() const {
    requireScalar(UString);
    switch (baseType()) {
    case Empty:
        return QString();
    case Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Single:
    case Double:
    case Currency:
        return floatToText(std::get<double>(m_value));
    case Date:
        return dateTimeToText(std::get<double>(m_value));
    case UInt64:
        return QString::number(std::get<quint64>(m_value));
    case OleStr:
    case String:
    case UString:
        return std::get<QString>(m_value);
    default:
        return QString::number(std::get<qint64>(m_value));
    }
}

double Variant::toDouble() const {
    requireScalar(Double);
    switch (baseType()) {
    case Empty:
        return 0;
    case Boolean:
        return std::get<bool>(m_value) ? -1 : 0; // the host's True is -1
    case Single:
    case Double:
    case Currency:
    case Date:
        return std::get<double>(m_value);
    case UInt64:
        return double(std::get<quint64>(m_value));
    case OleStr:
    case String:
    case UString: {
        const QString& text = std::get<QString>(m_value);
        if (const auto value = textToFloat(text)) return *value;
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
    default:
        return double(std::get<qint64>(m_value));
    }
}

qint64 Variant::toInt64() const {
    requireScalar(Int64);
    switch (baseType()) {
    case Single:
    case Double:
    case Currency:
    case Date: {
        // Halves go to the even neighbour, as the host rounds.
        const double rounded = std::nearbyint(std::get<double>(m_value));
        if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) failOverflow(Int64);
        return qint64(rounded);
    }
    case UInt64: {
        const quint64 value = std::get<quint64>(m_value);
        if (value > quint64(std::numeric_limits<qint64>::max())) failOverflow(Int64);
        return qint64(value);
    }
    case OleStr:
    case String:
    case UString: {
        const QString& text = std::get<QString>(m_value);
        if (const auto value = textToInteger(text)) return *value;
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    case Empty:
        return 0;
    case Boolean:
        return std::get<bool>(m_value) ? -1 : 0;
    default:
        return std::get<qint64>(m_value);
    }
}

qint32 Variant::toInt() const {
    const qint64 value = toInt64();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        failOverflow(Integer);
    return qint32(value);
}

bool Variant::toBool() const {
    requireScalar(Boolean);
    switch (baseType()) {
    case Boolean:
        return std::get<bool>(m_value);
    case OleStr:
    case String:
    case UString: {
        const QString text = std::get<QString>(m_value).trimmed();
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
        if (const auto value = textToFloat(text)) return *value != 0;
        failCast(Boolean);
    }
    default:
        return toDouble() != 0;
    }
}

double Variant::toDateTime() const {
    requireScalar(Date);
    switch (baseType()) {
    case Boolean:
        failCast(Date);
    case OleStr:
    case String:
    case UString: {
        const QString& text = std::get<QString>(m_value);
        if (const auto value = textToDateTime(text)) return *value;
        throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    }
    default:
        return toDouble();
    }
}

bool Variant::operator==(const Variant& other) const {
    if (m_type != other.m_type) return false;
    if (const auto* items = std::get_if<Items>(&m_value)) return **items == other.items();
    return m_value == other.m_value;
}

} // namespace platform
