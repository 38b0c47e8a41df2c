/*
 * Checks the server's number and date helpers against fixed cases: rounding and cutting, number
 * text in both directions, the stored binary form of dates with its range and byte order, and date
 * formatting and parsing with the server's error texts. One test compares roundDecimal and
 * toServerPrecision with roundThroughText, a slow reference that rounds printed digits, over
 * 200,000 generated amounts. Doubles are compared exactly throughout, so a result one bit off
 * fails.
 */
#include "server/Values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace server {
namespace {

// Both functions judge the decimal the double prints as, not its exact binary value; a negative
// place count works left of the point, so 1234.5678 at -2 keeps hundreds and gives 1200 either
// way.
TEST(ValuesTest, RoundsAndCutsOnTheDecimalValue) {
    const struct {
        double n;
        int places;
        double rounded;
        double cut;
    } cases[] = {
        {2.345, 2, 2.35, 2.34}, // binary 2.34499999...
        {1.005, 2, 1.01, 1.0},  // binary 1.00499999...
        {-2.5, 0, -3, -2},      // half away from zero, cut toward zero
        {2.5, 0, 3, 2},
        {0.6, 0, 1, 0}, // rounding past the first digit
        {-0.6, 0, -1, 0},
        {0.4, 0, 0, 0},
        {9.995, 2, 10, 9.99}, // carry into a new digit
        {1234.5678, -2, 1200, 1200},
        {50, -2, 100, 0},
        {49, -2, 0, 0},
        {0.1 * 3, 1, 0.3, 0.3}, // 0.30000000000000004 is 0.3 on the server
        {7, 3, 7, 7},
    };
    // EXPECT_EQ on doubles is exact, so each expected value is the double its literal reads as.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " at " << c.places);
        EXPECT_EQ(roundDecimal(c.n, c.places), c.rounded);
        EXPECT_EQ(truncDecimal(c.n, c.places), c.cut);
    }
}

// Rounding as text does it, by hand: the number's 15 significant digits as printf writes them,
// rounded half away from zero at the place, read back by strtod.
double roundThroughText(double n, int places) {
    char buffer[40];
    // %.14e gives 15 significant digits, which rounds away the binary tail: 2.345 prints as
    // 2.34500000000000e+00 though its double lies just below.
    std::snprintf(buffer, sizeof buffer, "%.14e", n);
    const bool negative = buffer[0] == '-';
    std::string text(buffer + (negative ? 1 : 0));
    const auto e = text.find('e');
    // Joins the leading digit with the 14 after the point, skipping the point at index 1; the sign
    // was stripped above so these offsets hold for negatives too.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    // The value is read as 0.digits times 10 to the point, hence one more than the printed
    // exponent: for 2.345 the digits are 234500000000000 and point is 1.
    int point = std::atoi(text.c_str() + e + 1) + 1;
    // keep counts the digits that stay: 3 for 2.345 at 2 places, 0 for 50 at -2; at 15 or more
    // nothing is rounded, which is how 400 places yields the plain 15-digit value.
    const int keep = point + places;
    if (keep < int(digits.size())) {
        // The first dropped digit decides the direction; the guard keeps the index valid when keep
        // is negative, where up is false.
        const bool up = keep >= 0 && digits[std::size_t(std::max(keep, 0))] >= '5';
        // With no digit kept, a negative keep gives 0 and a zero keep rounds to a single 1 at the
        // place only for a leading 5 or more: 50 at -2 becomes 0.1e3, which is 100, and 49 becomes
        // 0.
        if (keep <= 0) {
            if (keep < 0 || !up) return 0;
            digits = "1";
            point = 1 - places;
        } else {
            digits.resize(std::size_t(keep));
            // The carry turns 9s into 0s as it moves left; past the first digit a 1 goes in front
            // and point grows, so 9.995 at 2 places goes from 999 to 1000 with point 2, which is
            // 10.
            for (int i = keep - 1; up; --i) {
                if (i < 0) {
                    digits.insert(digits.begin(), '1');
                    ++point;
                    break;
                }
                if (digits[std::size_t(i)] != '9') {
                    ++digits[std::size_t(i)];
                    break;
                }
                digits[std::size_t(i)] = '0';
            }
        }
    }
    // Writing the result back as decimal text lets strtod make the one rounding to the nearest
    // double, so the reference adds no binary error of its own.
    const std::string number = (negative ? "-0." : "0.") + digits + "e" + std::to_string(point);
    return std::strtod(number.c_str(), nullptr);
}

// Amounts are rounded once per title of reports of a million rows, so rounding works on digits
// without going through text; it must give what the text gives, to the last bit, for amounts of any
// size and for the sums of cents that land just beside a half.
TEST(ValuesTest, RoundingWithoutTextGivesWhatTheTextGives) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> places(-3, 8);
    std::uniform_int_distribution<int> magnitude(-12, 20);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<qint64> cents(-10'000'000'000, 10'000'000'000);
    int differences = 0;
    for (int i = 0; i < 200'000; ++i) {
        double n = 0;
        switch (i % 4) {
        case 0: // anything from 1e-12 to 1e20
            n = unit(random) * std::pow(10.0, magnitude(random));
            break;
        case 1: // cents plus half a cent, the binary value on either side of the half
            n = (double(cents(random)) + 0.5) / 100;
            break;
        case 2: // a sum of cents
            n = double(cents(random)) / 100 + double(cents(random) % 1000) / 100;
            break;
        default: // interest: a balance times days times a daily rate
            // The remainder keeps balances within 999,999.99 either way, and since this branch
            // runs only when i % 4 is 3, i % 400 gives day counts 3, 7, up to 399.
            n = double(cents(random) % 100'000'000) / 100 * double(i % 400) * 0.033 / 100;
            break;
        }
        // Only the arbitrary amounts take a random place count from -3 to 8; money amounts round
        // to cents.
        const int p = i % 4 == 0 ? places(random) : 2;
        const double fast = roundDecimal(n, p);
        const double text = roundThroughText(n, p);
        // Every difference is counted but only the first five are printed; std::hexfloat shows the
        // input's exact bits so a failure can be replayed.
        if (fast != text && differences++ < 5)
            ADD_FAILURE() << std::hexfloat << n << " at " << p << " places: " << fast << " against " << text;
        // At 400 places nothing is rounded, so this checks that toServerPrecision holds a double
        // to what its 15 significant digits print as.
        if (toServerPrecision(n) != roundThroughText(n, 400) && differences++ < 5)
            ADD_FAILURE() << std::hexfloat << n << " held: " << toServerPrecision(n) << " against "
                          << roundThroughText(n, 400);
    }
    EXPECT_EQ(differences, 0);
}

// At most 15 significant digits, no exponent, the given decimal character and no trailing zeros;
// 1.0 / 3 shows the cut at 15 digits and negative zero prints as 0.
TEST(ValuesTest, NumberTextKeepsFifteenDigitsWithoutExponent) {
    const struct {
        double n;
        QChar separator;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, u'.', "0.3"},
        {3.5, u',', "3,5"},
        {10, u'.', "10"},
        {-0.05, u'.', "-0.05"},
        {1.0 / 3, u'.', "0.333333333333333"},
        {1e20, u'.', "100000000000000000000"},
        {1e-7, u'.', "0.0000001"},
        {123456789.125, u'.', "123456789.125"},
        {0, u'.', "0"},
        {-0.0, u'.', "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberToText(c.n, c.separator), QString::fromUtf8(c.text));
    }
}

// Spaces around the number, a sign, a leading or trailing decimal character and an exponent are
// accepted, but only the given separator; a point under a comma session, inf, hex, a lone point, a
// bare exponent or an inner space gives nullopt.
TEST(ValuesTest, ReadsNumbersWithTheSessionDecimalCharacterOnly) {
    const struct {
        const char* text;
        QChar separator;
        std::optional<double> n;
    } cases[] = {
        {" 1234,5 ", u',', 1234.5},   {"1.5", u',', std::nullopt},
        {"-.5", u'.', -0.5},          {"+7", u'.', 7},
        {"1e3", u'.', 1000},          {"5.", u'.', 5},
        {"abc", u'.', std::nullopt},  {"", u'.', std::nullopt},
        {"1 2", u'.', std::nullopt},  {"inf", u'.', std::nullopt},
        {"0x10", u'.', std::nullopt}, {"1e", u'.', std::nullopt},
        {".", u'.', std::nullopt},
        // Well written but beyond any double: the caller refuses it as an overflow.
        {"1e999", u'.', std::numeric_limits<double>::infinity()},
        {" -1e999 ", u'.', -std::numeric_limits<double>::infinity()},
        {"1e-999", u'.', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberFromText(QString::fromUtf8(c.text), c.separator), c.n);
    }
}

// The dates are listed in increasing order, so each must decode back to itself and also encode to
// bytes greater than the date before it, over the whole range.
TEST(ValuesTest, StoredDatesRoundTripAndSortChronologicallyAcrossTheWholeRange) {
    const QDateTime dates[] = {
        plainDateTime(QDate(-4712, 1, 1)),
        plainDateTime(QDate(-4712, 1, 1), QTime(0, 0, 1)),
        plainDateTime(QDate(-1, 12, 31), QTime(23, 59, 59)),
        plainDateTime(QDate(1, 1, 1)),
        plainDateTime(QDate(1899, 12, 30), QTime(12, 0)),
        plainDateTime(QDate(2018, 11, 4)), // no local midnight in Sao Paulo that day
        plainDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)),
        plainDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
        plainDateTime(QDate(2024, 3, 1)),
        plainDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (std::size_t i = 0; i < std::size(dates); ++i) {
        SCOPED_TRACE(dateToText(dates[i]).toStdString());
        const QByteArray stored = encodeDate(dates[i]);
        EXPECT_EQ(stored.size(), kStoredDateSize);
        EXPECT_EQ(decodeDate(stored), dates[i]);
        if (i > 0) {
            EXPECT_LT(encodeDate(dates[i - 1]), stored); // QByteArray compares as memcmp
        }
    }
}

// Each case differs from a stored date in one way decodeDate must catch: seven bytes, one byte too
// many, the byte at index 1 changed, bytes 3 to 7 all 0xff, text, or nothing at all.
TEST(ValuesTest, OnlyStoredDatesDecode) {
    const QByteArray date = encodeDate(plainDateTime(QDate(2024, 3, 5)));
    QByteArray wrongTag = date;
    wrongTag[1] = 'X';
    QByteArray beyond9999 = date;
    beyond9999.replace(3, 5, QByteArray(5, '\xff'));
    const QByteArray cases[] = {
        QByteArray("BM\x3a\x00\x00\x00\x00\x00", 8), // the start of a bitmap, 8 bytes long
        QByteArray("2024-03-05 00:00:00"),
        date.left(7),
        date + '\0',
        wrongTag,
        beyond9999,
        QByteArray(),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_FALSE(decodeDate(bytes));
    }
}

// The range is inclusive at both ends, to the second; an invalid, default-constructed QDateTime is
// out of range too.
TEST(ValuesTest, DatesOutsideTheServersYearsAreOutOfRange) {
    EXPECT_TRUE(isInDateRange(plainDateTime(QDate(-4712, 1, 1))));
    EXPECT_TRUE(isInDateRange(plainDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))));
    EXPECT_FALSE(isInDateRange(plainDateTime(QDate(-4713, 12, 31), QTime(23, 59, 59))));
    EXPECT_FALSE(isInDateRange(plainDateTime(QDate(10000, 1, 1))));
    EXPECT_FALSE(isInDateRange(QDateTime()));
}

// The zero before the decimal character goes only when the whole part is zero, with the sign kept;
// zero itself stays 0.
TEST(ValuesTest, NumbersTurnIntoServerTextWithoutALeadingZero) {
    const struct {
        double n;
        QChar separator;
        const char* text;
    } cases[] = {
        {0.5, u'.', ".5"}, {-0.5, u'.', "-.5"}, {0.5, u',', ",5"},     {10.5, u',', "10,5"},
        {0, u'.', "0"},    {-3, u'.', "-3"},    {0.001, u'.', ".001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberToServerText(c.n, c.separator), QString::fromUtf8(c.text));
    }
}

// HH alone is the 12-hour clock, so 14:07 prints as 02; lower-case elements work as upper-case
// ones, and text in double quotes is copied as it stands.
TEST(ValuesTest, FormatsDatesInFormatModels) {
    const QDateTime dt = plainDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"DD/MM/YYYY HH24:MI:SS", "05/03/2024 14:07:09"},
        {"DD-MON-RR", "05-MAR-24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"HH:MI", "02:07"},
        {"YYYY\"T\"HH24", "2024T14"},
        {"YYYYMMDD", "20240305"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatDate(dt, QString::fromUtf8(c.format)), QString::fromUtf8(c.text));
    }
}

// Parsing is looser than formatting: single-digit fields, separators that differ or are missing, a
// full month name for MON and input that stops before the format does are accepted; RR puts 24 in
// 2024 and 99 in 1999.
TEST(ValuesTest, ParsesDatesLikeTheServer) {
    const struct {
        const char* text;
        const char* format;
        const char* dateOrError;
    } cases[] = {
        {"05/03/2024", "DD/MM/YYYY", "2024-03-05 00:00:00"},
        {"5/3/2024 14:07", "DD/MM/YYYY HH24:MI:SS", "2024-03-05 14:07:00"}, // short fields, missing tail
        {"20240305", "YYYY-MM-DD", "2024-03-05 00:00:00"},                  // separators may be missing
        {"05.03.2024", "DD/MM/YYYY", "2024-03-05 00:00:00"},                // any separator
        {"05-mar-24", "DD-MON-RR", "2024-03-05 00:00:00"},
        {"05-MAR-99", "DD-MON-RR", "1999-03-05 00:00:00"},
        {"05-March-2024", "DD-MON-YYYY", "2024-03-05 00:00:00"},
        {"2024-01-31", "DD/MM/YYYY", "ORA-01843: not a valid month"},
        {"05-XYZ-24", "DD-MON-RR", "ORA-01843: not a valid month"},
        {"31/02/2024", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
        {"ab/02/2024", "DD/MM/YYYY",
         "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"05x03", "DD/MM", "ORA-01861: literal does not match format string"},
        {"25:00", "HH24:MI", "ORA-01850: hour must be between 0 and 23"},
        {"05/03/2024 10", "DD/MM/YYYY",
         "ORA-01830: date format picture ends before converting entire input string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateParse parsed = parseDateChecked(QString::fromUtf8(c.text), QString::fromUtf8(c.format));
        // DateParse holds either a date or the error text; whichever is set is matched against the
        // case's one expected column, dates through dateToText.
        EXPECT_EQ(parsed.date ? dateToText(*parsed.date) : parsed.oraError, QString::fromUtf8(c.dateOrError));
    }
}

} // namespace
} // namespace server
