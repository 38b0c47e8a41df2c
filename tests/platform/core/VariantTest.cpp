#include "platform/core/Variant.h"
#include "platform/core/ConversionError.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

using platform::ConversionError;
using platform::DateTime;
using platform::FormatSettings;
using platform::Variant;

namespace {

// Every test starts from the start-up settings: short date "dd/mm/yyyy", "/" and ".".
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = FormatSettings::process();
        FormatSettings::process() = FormatSettings();
    }
    void TearDown() override { FormatSettings::process() = saved; }
    FormatSettings saved;
};

TEST_F(VariantTest, TypeCodesAreTheHostsAndComparedWhole) {
    struct Case {
        Variant value;
        quint16 code;
    } cases[] = {
        {Variant(), 0},
        {Variant::null(), 1},
        {Variant::smallInt(5), 2},
        {Variant(5), 3},
        {Variant::single(1.5f), 4},
        {Variant(1.5), 5},
        {Variant::currency(1.5), 6},
        {Variant::date(1), 7},
        {Variant::oleStr("x"), 8},
        {Variant(true), 11},
        {Variant::shortInt(1), 16},
        {Variant::byte(1), 17},
        {Variant::word(1), 18},
        {Variant::longWord(1), 19},
        {Variant(qint64(1)), 20},
        {Variant::uint64(1), 21},
        {Variant::string("x"), 256},
        {Variant(QStringLiteral("x")), 258},
        {Variant::array(Variant::Integer, {Variant(1)}), 0x2003},
        {Variant(5).byReference(), 0x4003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.value.type(), c.code);
    }
    EXPECT_EQ(Variant(5).byReference().baseType(), Variant::Integer);
    EXPECT_EQ(Variant(5).byReference().toInt(), 5);
}

TEST_F(VariantTest, ConvertsToText) {
    struct Case {
        Variant value;
        QString text;
    } cases[] = {
        {Variant(), ""},
        {Variant(-42), "-42"},
        {Variant(qint64(9007199254740993LL)), "9007199254740993"},
        {Variant(3.5), "3.5"},
        {Variant(10.0), "10"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1e20), "1E20"},
        {Variant::currency(2.34567), "2.3457"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant::date(DateTime::fromDate(2026, 3, 7)), "07/03/2026"},
        {Variant::date(DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 7), QTime(13, 5, 9)))),
         "07/03/2026 13:05:09"},
        {Variant::string("abc"), "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.value.toString(), c.text);
    }
}

TEST_F(VariantTest, TextFollowsTheProcessSeparators) {
    FormatSettings::process().dateSeparator = u'-';
    FormatSettings::process().decimalSeparator = u',';
    EXPECT_EQ(Variant::date(DateTime::fromDate(2026, 12, 1)).toString(), "01-12-2026");
    EXPECT_EQ(Variant(1234.5).toString(), "1234,5");
    EXPECT_DOUBLE_EQ(Variant("1234,5").toDouble(), 1234.5);
    EXPECT_THROW(Variant("1234.5").toDouble(), ConversionError);
    EXPECT_DOUBLE_EQ(Variant("01-12-2026").toDateTime(), DateTime::fromDate(2026, 12, 1));
}

TEST_F(VariantTest, ConvertsToNumbersAndDates) {
    EXPECT_EQ(Variant(" 12 ").toInt(), 12);
    EXPECT_EQ(Variant(2.5).toInt(), 2); // halves go to the even neighbour
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant().toInt(), 0);
    EXPECT_DOUBLE_EQ(Variant("-1.25e2").toDouble(), -125);
    EXPECT_DOUBLE_EQ(Variant("31/12/2025 23:59:58").toDateTime(),
                     DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))));
    EXPECT_DOUBLE_EQ(Variant("1/2/99").toDateTime(), DateTime::fromDate(1999, 2, 1));
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant(0).toBool());
}

TEST_F(VariantTest, FailedConversionsSayWhy) {
    struct Case {
        std::function<void()> convert;
        QString message;
    } cases[] = {
        {[] { Variant("abc").toInt(); }, "'abc' is not a valid integer value"},
        {[] { Variant("1.5").toInt(); }, "'1.5' is not a valid integer value"},
        {[] { Variant("abc").toDouble(); }, "'abc' is not a valid floating point value"},
        {[] { Variant("31/02/2026").toDateTime(); }, "'31/02/2026' is not a valid date and time"},
        {[] { Variant::null().toString(); },
         "Could not convert variant of type (Null) into type (UnicodeString)"},
        {[] { Variant::null().toInt(); }, "Could not convert variant of type (Null) into type (Int64)"},
        {[] { Variant::array(Variant::Integer, {}).toDouble(); },
         "Could not convert variant of type (Array Integer) into type (Double)"},
        {[] { Variant(qint64(1) << 40).toInt(); },
         "Overflow while converting variant of type (Int64) into type (Integer)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            c.convert();
            ADD_FAILURE() << "no exception";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST(DateTimeTest, CountsDaysFromTheEpochWithTheTimeAsFraction) {
    struct Case {
        QDateTime dt;
        double days;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
        {QDateTime(QDate(2026, 12, 15), QTime(0, 0)), 46371},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(DateTime::fromQDateTime(c.dt), c.days);
        EXPECT_EQ(DateTime::toQDateTime(c.days), c.dt);
    }
    // Binary fractions of a second round back to the second.
    const QDateTime odd(QDate(2026, 5, 4), QTime(13, 7, 41));
    EXPECT_EQ(DateTime::toQDateTime(DateTime::fromQDateTime(odd)), odd);
}

} // namespace
