/*
 * Tests the widget-free text rules of numedit. textToValue reads a number out of any text, while
 * fixedText writes a value without grouping and numberText with it, both rounded to the given
 * decimals. The last test checks that both written forms read back.
 */
#include "forms/NumEditText.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace numedit;

namespace {

// ',' is the decimal mark and '.' the grouping mark.
const Separators commaDecimal{u',', u'.'};

TEST(NumEditText, TextToValueKeepsDigitsAndTheFirstDecimalSeparator) {
    struct Case {
        const char* text;
        double expected;
    };
    // A minus counts only as the first character, so "12-3" reads 123 and "x-5" reads 5; decimal
    // marks after the first are dropped, so "1,2,3" reads 1.23.
    const Case cases[] = {
        {"12-3", 123},   {"-", 0},   {"abc", 0}, {"", 0},    {"1.234,56", 1234.56}, {"-12,5", -12.5},
        {"1,2,3", 1.23}, {"x-5", 5}, {"-0", 0},  {" 7 ", 7}, {"-,5", -0.5},         {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(textToValue(QString::fromUtf8(c.text), commaDecimal), c.expected);
    }
}

TEST(NumEditText, TextToValueFollowsTheGivenDecimalSeparator) {
    const Separators pointDecimal{u'.', u','};
    EXPECT_DOUBLE_EQ(textToValue(u"1,234.56", pointDecimal), 1234.56);
    // With '.' as the decimal mark the ',' is dropped, so "1.234,56" reads 1.23456.
    EXPECT_DOUBLE_EQ(textToValue(u"1.234,56", pointDecimal), 1.23456);
}

TEST(NumEditText, FixedAndNumberFormats) {
    struct Case {
        double value;
        int decimals;
        const char* fixed;
        const char* number;
    };
    // -0.001 rounds to zero and is written without a sign.
    const Case cases[] = {
        {1234.5, 2, "1234,50", "1.234,50"},
        {1001, 0, "1001", "1.001"},
        {999, 0, "999", "999"},
        {-1234567.891, 2, "-1234567,89", "-1.234.567,89"},
        {-0.001, 2, "0,00", "0,00"},
        {0, 0, "0", "0"},
        {123456, 3, "123456,000", "123.456,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        EXPECT_EQ(fixedText(c.value, c.decimals, commaDecimal), QString::fromUtf8(c.fixed));
        EXPECT_EQ(numberText(c.value, c.decimals, commaDecimal), QString::fromUtf8(c.number));
    }
}

TEST(NumEditText, FormattedTextReadsBackAsTheRoundedValue) {
    for (const double value : {0.0, 1.5, -42.25, 1234567.75}) {
        SCOPED_TRACE(value);
        EXPECT_DOUBLE_EQ(textToValue(fixedText(value, 2, commaDecimal), commaDecimal), value);
        EXPECT_DOUBLE_EQ(textToValue(numberText(value, 2, commaDecimal), commaDecimal), value);
    }
}

} // namespace
