#include "FunctionFixture.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace server::testing {
namespace {

class SumTest : public FunctionFixture {
protected:
    void SetUp() override {
        FunctionFixture::SetUp();
        state().roleEnabled = true;
    }
};

TEST_F(SumTest, ManyCentsSumToExactCents) {
    EXPECT_EQ(query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                    "SELECT SUM(0.01) FROM n"),
              QStringLiteral("1000"));
}

TEST_F(SumTest, AggregateCases) {
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT SUM(x) FROM (SELECT 1 AS x) WHERE x > 5", "NULL"},
        {"SELECT SUM(NULL) FROM (SELECT 1 UNION ALL SELECT 2)", "NULL"},
        {"SELECT SUM(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)",
         "ORA-01426: numeric overflow"},
        {"SELECT SUM(x) FROM (SELECT 999999999999999 AS x UNION ALL SELECT 1)", "1000000000000000"},
        {"SELECT SUM(x) FROM (SELECT 0.1 AS x UNION ALL SELECT 0.2 UNION ALL SELECT NULL)", "0.3"},
        {"SELECT SUM(x) FROM (SELECT 'abc' AS x)", "ORA-01722: invalid number"},
        {"SELECT SUM(x) OVER () FROM (SELECT 1 AS x UNION ALL SELECT 2 UNION ALL SELECT 3.5)", "6.5|6.5|6.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(query(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected));
    }
}

TEST_F(SumTest, IntegersSumToAnInteger) {
    // typeof is no function of the dialect: the check runs with the server's own rights.
    Session::InternalAccess owner(*Session::of(db()));
    EXPECT_EQ(query("SELECT typeof(SUM(x)) FROM (SELECT 1 AS x UNION ALL SELECT 2)"),
              QStringLiteral("integer"));
}

// Cents as the test rendering prints a number: 1250 -> "12.5", -5 -> "-0.05", 300 -> "3".
QString centsText(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100 != 0) {
        QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }
    return cents < 0 ? u'-' + text : text;
}

// A total is the double nearest to the exact decimal sum, as reading its decimal text gives it, to
// the last bit: amounts of 1 to 12 decimal places, totals of up to the 15 significant digits a number
// holds (a total of more is held rounded to 15).
TEST_F(SumTest, TotalIsTheDoubleNearestToTheExactDecimalSum) {
    const struct {
        int places;
        qint64 largest; // of the amounts' digits
    } cases[] = {{2, 1000000000}, {1, 999}, {3, 999999999999}, {6, 99999999999}, {12, 999}, {4, 99999}};
    quint64 seed = 777;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places);
        for (int round = 0; round < 20; ++round) {
            QStringList amounts;
            __int128 exact = 0;
            for (int i = 0; i < 120; ++i) {
                seed = seed * 6364136223846793005u + 1442695040888963407u;
                const qint64 digits = qint64((seed >> 11) % quint64(2 * c.largest + 1)) - c.largest;
                exact += digits;
                const QString magnitude =
                    QString::number(digits < 0 ? -digits : digits).rightJustified(c.places + 1, u'0');
                amounts << QStringLiteral("(%1%2.%3)")
                               .arg(digits < 0 ? QStringLiteral("-") : QString())
                               .arg(magnitude.left(magnitude.size() - c.places))
                               .arg(magnitude.right(c.places));
            }
            std::string exactText;
            for (__int128 rest = exact < 0 ? -exact : exact; rest != 0 || exactText.empty(); rest /= 10)
                exactText.insert(exactText.begin(), char('0' + int(rest % 10)));
            const double expected = std::strtod(
                ((exact < 0 ? "-" : "") + exactText + "e-" + std::to_string(c.places)).c_str(), nullptr);

            const QByteArray sql = "SELECT SUM(column1) FROM (VALUES " + amounts.join(u',').toUtf8() + ")";
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db());
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << sqlite3_errmsg(db());
            const double total = sqlite3_column_double(stmt, 0);
            sqlite3_finalize(stmt);
            EXPECT_EQ(total, expected) << sql.constData();
        }
    }
}

TEST_F(SumTest, SlidingFrameGivesExactCentsWhateverLeftIt) {
    // Cent amounts with huge values and long decimals in between; every frame that no longer holds
    // one of those must total the exact cents of the amounts it does hold. (A whole total of more
    // than 15 digits, -3e17 with whole units, is refused: the large value within the count is -3e14.)
    const double huge[] = {1e20, -3e14, 123456789.123456, 1e-9, 9.99e125};
    QStringList values;
    std::vector<std::optional<qint64>> cents;
    quint32 seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        if (i % 23 == 5) {
            values << QString::number(huge[(i / 23) % 5], 'g', 17);
            cents.push_back(std::nullopt);
        } else {
            const qint64 c = qint64(seed % 200000001u) - 100000000;
            values << centsText(c);
            cents.push_back(c);
        }
    }
    QStringList rows;
    for (int i = 0; i < values.size(); ++i)
        rows << QStringLiteral("(%1, %2)").arg(i).arg(values[i]);
    for (const int preceding : {1, 4, 30}) {
        SCOPED_TRACE(preceding);
        const QStringList sums =
            query(QStringLiteral("SELECT SUM(x) OVER (ORDER BY i ROWS BETWEEN %1 PRECEDING AND "
                                 "CURRENT ROW) FROM (SELECT column1 AS i, column2 AS x FROM "
                                 "(VALUES %2))")
                      .arg(preceding)
                      .arg(rows.join(u',')))
                .split(u'|');
        ASSERT_EQ(sums.size(), values.size()) << sums.front().toStdString();
        for (int i = 0; i < int(cents.size()); ++i) {
            qint64 expected = 0;
            bool exact = true;
            for (int j = std::max(0, i - preceding); j <= i; ++j) {
                exact = exact && cents[j].has_value();
                expected += cents[j].value_or(0);
            }
            if (exact) {
                EXPECT_EQ(sums[i], centsText(expected)) << "row " << i;
            }
        }
    }
}

TEST_F(SumTest, SlidingFrameRemovesRowsThatLeaveIt) {
    EXPECT_EQ(query("SELECT SUM(x) OVER (ORDER BY i ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM "
                    "(SELECT column1 AS i, column2 AS x FROM "
                    "(VALUES (1, 0.1), (2, 0.2), (3, 0.3), (4, NULL), (5, NULL)))"),
              QStringLiteral("0.1|0.3|0.5|0.3|NULL"));
}

} // namespace
} // namespace server::testing
