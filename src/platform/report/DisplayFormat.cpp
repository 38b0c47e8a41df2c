/*
 * Turns a field value into display text. Dates go through the platform's day-count date
 * formatting. Numbers, and text that parses as a number, go through a numeric pattern parsed from
 * the format and rounded by roundToFixed, so the digits follow decimal rounding rather than binary
 * rounding. Any other value prints as its string.
 */
#include "platform/report/DisplayFormat.h"

#include "platform/core/DateTime.h"
#include "platform/core/TextConversion.h"
#include "platform/report/DecimalRounding.h"

#include <QDateTime>

namespace platform::report {

namespace {

// Only these types take a numeric format directly; any other value, such as a string, must first
// parse as a number.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isDateTime(const QVariant& value) {
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

// A bare date is taken at midnight before it is converted to the platform's day count.
double daysOf(const QVariant& value) {
    const QDateTime dt =
        value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
    return DateTime::fromQDateTime(dt);
}

// The numeric part of a format, with the literal text around it.
struct NumericPattern {
    QString prefix;
    QString suffix;
    int requiredIntegerDigits = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    bool grouping = false;

    // Literal text is everything before the first and after the last of '#', '0', ',' and '.'.
    // Characters between them are counted, and other characters in that span are ignored. Example:
    // "Total #,##0.00 kg" gives prefix "Total ", suffix " kg", one required integer digit, two
    // required decimals and grouping on.
    static NumericPattern parse(const QString& format) {
        static const QString patternChars = QStringLiteral("#0,.");
        NumericPattern pattern;
        qsizetype begin = 0;
        while (begin < format.size() && !patternChars.contains(format[begin]))
            ++begin;
        qsizetype end = format.size();
        while (end > begin && !patternChars.contains(format[end - 1]))
            --end;
        pattern.prefix = format.left(begin);
        pattern.suffix = format.mid(end);
        bool inDecimals = false;
        for (qsizetype i = begin; i < end; ++i) {
            const QChar c = format[i];
            if (c == u'.') {
                inDecimals = true;
            } else if (c == u',') {
                // A comma after the decimal point is ignored; any comma before it, at any
                // position, turns grouping on.
                pattern.grouping = pattern.grouping || !inDecimals;
            } else if (inDecimals) {
                (c == u'0' ? pattern.requiredDecimals : pattern.optionalDecimals) += 1;
            } else if (c == u'0') {
                // Only '0' counts before the point. Each '#' adds nothing, since integer digits
                // the value has are printed anyway.
                ++pattern.requiredIntegerDigits;
            }
        }
        return pattern;
    }

    QString apply(double number, const NumberSeparators& separators) const {
        // Rounds to the most decimals the format allows, then drops trailing zeros down to the
        // required count. With "0.0#", 2.5 rounds to fraction "50" and is trimmed to "5", printing
        // 2.5, while 2.567 prints 2.57.
        const FixedDecimal rounded = roundToFixed(number, requiredDecimals + optionalDecimals);
        QString integerDigits = rounded.integerDigits;
        QString fraction = rounded.fraction;
        while (fraction.size() > requiredDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);

        // A value below one prints no integer digit when the format requires none: "#.00" gives
        // ".50" for 0.5, and 0 under "#" prints only the prefix and suffix.
        if (integerDigits == u"0" && requiredIntegerDigits == 0) integerDigits.clear();
        while (integerDigits.size() < requiredIntegerDigits)
            integerDigits.prepend(u'0');
        // Separators go in every three digits from the right, after zero padding, so padded zeros
        // are grouped too: 1234567 becomes 1,234,567.
        if (grouping)
            for (qsizetype at = integerDigits.size() - 3; at > 0; at -= 3)
                integerDigits.insert(at, separators.thousands);

        QString text;
        text.reserve(prefix.size() + integerDigits.size() + fraction.size() + suffix.size() + 2);
        // The minus sign goes before the prefix. It is never printed for a value that rounds to
        // zero, because roundToFixed clears its sign then.
        if (rounded.negative) text += u'-';
        text += prefix;
        text += integerDigits;
        if (!fraction.isEmpty()) {
            text += separators.decimal;
            text += fraction;
        }
        text += suffix;
        return text;
    }
};

} // namespace

NumberSeparators NumberSeparators::fromLocale(const QLocale& locale) {
    NumberSeparators separators;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Only the first character of each locale string is kept; an empty string leaves the default
    // '.' or ','.
    if (!decimal.isEmpty()) separators.decimal = decimal.front();
    if (!group.isEmpty()) separators.thousands = group.front();
    return separators;
}

QString naturalText(const QVariant& value, const NumberSeparators& separators) {
    if (value.isNull() || !value.isValid()) return {};
    if (isDateTime(value)) return dateTimeToText(daysOf(value));
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // Only the decimal separator comes from the caller; every other float setting is the
        // process's own.
        FormatSettings settings = FormatSettings::process();
        settings.decimalSeparator = separators.decimal;
        return floatToText(value.toDouble(), settings);
    }
    return value.toString();
}

QString formatValue(const QVariant& value, const QString& format, const NumberSeparators& separators) {
    if (value.isNull() || !value.isValid()) return {};
    if (format.isEmpty()) return naturalText(value, separators);
    // Dates ignore the separators and use the format as a date pattern.
    if (isDateTime(value)) return formatDateTime(format, daysOf(value));
    bool numeric = isNumber(value);
    double number = 0;
    if (numeric) {
        number = value.toDouble();
    } else {
        // Text that holds a number (as some drivers hand decimals) still takes the format.
        number = value.toString().trimmed().toDouble(&numeric);
        if (!numeric) return value.toString();
    }
    return NumericPattern::parse(format).apply(number, separators);
}

} // namespace platform::report
