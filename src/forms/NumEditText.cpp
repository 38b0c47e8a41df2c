/*
 * Converts between the edit box's text and a double under a given pair of separators. textToValue
 * builds a plain string of digits with a '.' point and lets QString parse it. fixedText and
 * numberText share one formatter and differ only in whether the integer part is grouped.
 */
#include "forms/NumEditText.h"

#include <algorithm>
#include <cmath>

namespace numedit {

Separators Separators::fromLocale(const QLocale& locale) {
    return {locale.decimalPoint().at(0), locale.groupSeparator().at(0)};
}

// Example with decimal ',': "-1.234,5" drops the '.', keeps "1234" and turns the ',' into '.',
// giving "01234.5", which reads as 1234.5 and then as -1234.5 because of the leading minus.
double textToValue(QStringView text, const Separators& separators) {
    // The "0" prefix makes text without digits parse as 0, and text starting with the separator,
    // such as ",5", parse as 0.5.
    QString digits = QStringLiteral("0");
    bool hasDecimal = false;
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9') {
            digits += ch;
        } else if (ch == separators.decimal && !hasDecimal) {
            digits += u'.';
            hasDecimal = true;
        }
    }
    const double value = digits.toDouble();
    // A parsed zero returns plain 0.0, never -0.0, even for text like "-0,00".
    if (digits != QStringLiteral("0") && text.startsWith(u'-')) return value == 0 ? 0.0 : -value;
    return value;
}

namespace {

QString formatted(double value, int decimals, const Separators& separators, bool grouped) {
    // Formatted without its sign so that a value that rounds to zero never shows as "-0".
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0) digits[point] = separators.decimal;
    if (grouped) {
        const qsizetype integerEnd = point >= 0 ? point : digits.size();
        // Example: "1234567,89" has integerEnd 7, so separators go in at 4 and then at 1, giving
        // "1.234.567,89"; a three-digit integer part gets none.
        for (qsizetype at = integerEnd - 3; at > 0; at -= 3)
            digits.insert(at, separators.thousands);
    }
    // Example: -0.004 with 2 decimals formats as "0.00", which has no digit from 1 to 9, so it
    // gets no minus sign.
    const bool showsNonZero =
        std::any_of(digits.cbegin(), digits.cend(), [](QChar ch) { return ch >= u'1' && ch <= u'9'; });
    return value < 0 && showsNonZero ? u'-' + digits : digits;
}

} // namespace

QString fixedText(double value, int decimals, const Separators& separators) {
    return formatted(value, decimals, separators, false);
}

QString numberText(double value, int decimals, const Separators& separators) {
    return formatted(value, decimals, separators, true);
}

} // namespace numedit
