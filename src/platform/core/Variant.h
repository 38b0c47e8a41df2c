#pragma once
// A dynamically typed value carrying the host's type codes: routines dispatch on type() and
// compare it whole, so a value marked as array or by-reference never equals a plain code.
#include <QList>
#include <QString>
#include <memory>
#include <variant>

namespace platform {

class Variant {
public:
    enum Type : quint16 {
        Empty = 0,
        Null = 1,
        SmallInt = 2,
        Integer = 3,
        Single = 4,
        Double = 5,
        Currency = 6,
        Date = 7,
        OleStr = 8,
        Boolean = 11,
        ShortInt = 16,
        Byte = 17,
        Word = 18,
        LongWord = 19,
        Int64 = 20,
        UInt64 = 21,
        String = 256,
        UString = 258,
    };
    static constexpr quint16 ArrayMark = 0x2000;
    static constexpr quint16 ByRefMark = 0x4000;
    static constexpr quint16 TypeMask = 0x0FFF;

    Variant() = default; // Empty
    Variant(int value) : m_type(Integer), m_value(qint64(value)) {}
    Variant(qint64 value) : m_type(Int64), m_value(value) {}
    Variant(double value) : m_type(Double), m_value(value) {}
    Variant(bool value) : m_type(Boolean), m_value(value) {}
    Variant(const QString& value) : m_type(UString), m_value(value) {}
    Variant(const char* value) : Variant(QString::fromUtf8(value)) {}

    static Variant null();
    static Variant smallInt(qint16 value);
    static Variant shortInt(qint8 value);
    static Variant byte(quint8 value);
    static Variant word(quint16 value);
    static Variant longWord(quint32 value);
    static Variant uint64(quint64 value);
    static Variant single(float value);
    static Variant currency(double value);
    // Days since 1899-12-30 (see DateTime).
    static Variant date(double days);
    static Variant string(const QString& value); // narrow string, code 256
    static Variant oleStr(const QString& value);
    static Variant array(Type elementType, const QList<Variant>& items);
    // The same value, marked as passed by reference.
    Variant byReference() const;

    quint16 type() const { return m_type; }
    Type baseType() const { return static_cast<Type>(m_type & TypeMask); }
    bool isEmpty() const { return m_type == Empty; }
    bool isNull() const { return m_type == Null; }
    bool isArray() const { return m_type & ArrayMark; }
    QList<Variant> items() const;

    // Conversions as the host makes them; a failure throws ConversionError. Empty converts to
    // "" / 0; Null refuses every conversion.
    QString toString() const;
    double toDouble() const;
    qint64 toInt64() const;
    qint32 toInt() const;
    bool toBool() const;
    double toDateTime() const;

    // Same type code and same value.
    bool operator==(const Variant& other) const;

    // "Integer", "UnicodeString", "Array Double"...
    static QString typeName(quint16 type);

private:
    using Items = std::shared_ptr<const QList<Variant>>;
    Variant(quint16 type, std::variant<std::monostate, qint64, quint64, double, bool, QString, Items> value)
        : m_type(type), m_value(std::move(value)) {}
    [[noreturn]] void failCast(quint16 target) const;
    [[noreturn]] void failOverflow(quint16 target) const;
    void requireScalar(quint16 target) const;

    quint16 m_type = Empty;
    std::variant<std::monostate, qint64, quint64, double, bool, QString, Items> m_value;
};

} // namespace platform
