#include "platform/report/DecimalRounding.h"

#include "server/Values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using platform::report::FixedDecimal;
using platform::report::roundToFixed;

namespace {

QString plainText(const FixedDecimal& fixed) {
    QString text = fixed.negative ? QStringLiteral("-") : QString();
    text += fixed.integerDigits;
    if (!fixed.fraction.isEmpty()) text += u'.' + fixed.fraction;
    return text;
}

// The same number without trailing decimal zeros, as the server writes numbers.
QString serverStyle(const FixedDecimal& fixed) {
    QString text = plainText(fixed);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

TEST(DecimalRounding, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    const struct {
        double value;
        int places;
        const char* expected;
    } cases[] = {
        {2.675, 2, "2.68"}, // binary 2.67499999...
        {1.005, 2, "1.01"}, // binary 1.00499999...
        {-1.005, 2, "-1.01"},
        {8.345, 2, "8.35"},
        {1.45, 1, "1.5"},
        {0.125, 2, "0.13"}, // exact in binary: a true half
        {12345678.125, 2, "12345678.13"},
        {1.0049999, 2, "1.00"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"}, // rounding at the first digit
        {-0.5, 0, "-1"},
        {0.4, 0, "0"},
        {0.005, 2, "0.01"},
        {-0.005, 2, "-0.01"},
        {0.004999, 2, "0.00"},
        {0.0004, 2, "0.00"}, // every digit beyond the places
        {-0.001, 2, "0.00"}, // zero keeps no sign
        {9.995, 2, "10.00"}, // the carry adds a digit
        {999.995, 2, "1000.00"},
        {-99.5, 0, "-100"},
        {0.0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {123, 2, "123.00"},
        {7, 0, "7"},
        {1.5, 5, "1.50000"},
        {1234567.891, 2, "1234567.89"},
        {0.1 + 0.2, 2, "0.30"},
        {0.1 * 3, 17, "0.30000000000000000"}, // 15 significant digits, as the server holds it
        {0.49999999999999994, 0, "1"},        // 0.500000000000000 to 15 digits
        {1e15, 2, "1000000000000000.00"},
        {1000000000000000.5, 0, "1000000000000000"}, // the half lies beyond 15 digits
        {999999999999999.4, 0, "999999999999999"},
        {123456789012345.67, 2, "123456789012346.00"},
        {-1234.5, 0, "-1235"},
        {1e20, 2, "100000000000000000000.00"},
        {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
        {std::numeric_limits<double>::infinity(), 2, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.places);
        EXPECT_EQ(plainText(roundToFixed(c.value, c.places)), QString::fromLatin1(c.expected));
    }
}

// Whatever the value, the text equals the server's ROUND of it, digit for digit.
TEST(DecimalRounding, AgreesWithTheServersRound) {
    std::mt19937_64 random(20240307);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-4, 15);
    std::vector<double> values;
    for (int k = -20000; k <= 20000; ++k) {
        values.push_back(k / 1000.0);     // every half-cent and its neighbours
        values.push_back(k * 1.005);      // products of decimals
        values.push_back(k / 8.0 + 0.5);  // true halves in binary
    }
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, magnitude(random)));
    for (const double value : values) {
        for (int places = 0; places <= 4; ++places) {
            const QString expected = server::numberToText(server::roundDecimal(value, places));
            const QString actual = serverStyle(roundToFixed(value, places));
            if (actual != expected) {
                ADD_FAILURE() << "ROUND(" << QString::number(value, 'g', 17).toStdString() << ", " << places
                              << ") is " << expected.toStdString() << ", the report prints "
                              << actual.toStdString();
                return;
            }
        }
    }
}

} // namespace
