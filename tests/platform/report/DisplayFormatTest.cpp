/*
 * Tests formatValue, which turns a variant into display text from a pattern and a NumberSeparators
 * pair. Each case runs with comma-decimal and point-decimal separators: the pattern's ',' and '.'
 * mark grouping and decimals, and the chosen characters are printed in their place. Numeric
 * strings format like numbers, other strings and empty patterns pass through with only the decimal
 * separator applied, an invalid variant gives empty text, and dates take a date pattern.
 */
#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <gtest/gtest.h>

using platform::report::formatValue;
using platform::report::NumberSeparators;

namespace {

// One value and pattern with the text expected under each separator pair.
struct FormatCase {
    QVariant value;
    const char* format;
    const char* commaDecimal;
    const char* pointDecimal;
};

TEST(DisplayFormat, NumbersFollowThePatternAndTheSeparators) {
    // The first member is the decimal separator and the second the grouping one, as the expected
    // texts show.
    const NumberSeparators comma{u',', u'.'};
    const NumberSeparators point{u'.', u','};
    // For example 1234567.891 with '##,#0.00' groups by three and keeps two decimals, giving
    // 1.234.567,89 under comma; '#.#' keeps one decimal, 'Total: #,##0' keeps its literal prefix,
    // and -0.001 rounds to zero without a sign.
    const FormatCase cases[] = {
        {0.0, "##,#0.00", "0,00", "0.00"},
        {-1234.5, "##,#0.00", "-1.234,50", "-1,234.50"},
        {1234567.891, "##,#0.00", "1.234.567,89", "1,234,567.89"},
        {0.5, "##,#0.00", "0,50", "0.50"},
        {999.999, "##,#0.00", "1.000,00", "1,000.00"},
        {-0.001, "##,#0.00", "0,00", "0.00"},
        // Rounding is decimal, half away from zero: the server's ROUND gives the same figures.
        {2.675, "##,#0.00", "2,68", "2.68"},
        {1.005, "##,#0.00", "1,01", "1.01"},
        {-1.005, "##,#0.00", "-1,01", "-1.01"},
        {1234567.125, "##,#0.00", "1.234.567,13", "1,234,567.13"},
        {-999999.995, "##,#0.00", "-1.000.000,00", "-1,000,000.00"},
        {1e15, "##,#0.00", "1.000.000.000.000.000,00", "1,000,000,000,000,000.00"},
        {0.5, "0", "1", "1"},
        {2.675, "#.#", "2,7", "2.7"},
        {QStringLiteral("1.005"), "##,#0.00", "1,01", "1.01"},
        {123, "##,#0.00", "123,00", "123.00"},
        {1234567.891, "#,##0.00", "1.234.567,89", "1,234,567.89"},
        {1234.5, "0", "1235", "1235"},
        {-2.5, "0", "-3", "-3"},
        {3.14159, "0.00", "3,14", "3.14"},
        {1234.5, "0.00", "1234,50", "1234.50"},
        {2.5, "#.##", "2,5", "2.5"},
        {7, "Total: #,##0", "Total: 7", "Total: 7"},
        {QStringLiteral("1234.5"), "##,#0.00", "1.234,50", "1,234.50"},
        {QStringLiteral("abc"), "##,#0.00", "abc", "abc"},
        {QVariant(), "##,#0.00", "", ""},
        {QStringLiteral("CONTAS A RECEBER"), "", "CONTAS A RECEBER", "CONTAS A RECEBER"},
        {42, "", "42", "42"},
        {2.5, "", "2,5", "2.5"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " with '" + c.format + "'");
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format), comma),
                  QString::fromUtf8(c.commaDecimal));
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format), point),
                  QString::fromUtf8(c.pointDecimal));
    }
}

TEST(DisplayFormat, SeparatorsComeFromTheLocale) {
    // fromLocale takes the separators from a QLocale, so Brazilian Portuguese matches the
    // comma-decimal results and US English the point ones.
    const NumberSeparators brazil =
        NumberSeparators::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const NumberSeparators usa =
        NumberSeparators::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatValue(-1234.5, QStringLiteral("##,#0.00"), brazil), QStringLiteral("-1.234,50"));
    EXPECT_EQ(formatValue(-1234.5, QStringLiteral("##,#0.00"), usa), QStringLiteral("-1,234.50"));
}

TEST(DisplayFormat, DatesTakeADateFormat) {
    // Here mm is the month, as the expected text shows, and empty separators are enough for a
    // date.
    EXPECT_EQ(formatValue(QDate(2024, 3, 7), QStringLiteral("dd/mm/yyyy"), {}), QStringLiteral("07/03/2024"));
}

} // namespace
