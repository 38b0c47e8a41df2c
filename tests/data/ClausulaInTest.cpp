/*
 * Runs against a database through VantoServerFixture and checks data::InserirClausulaIn and
 * data::LimparClausulaIn, which write and clear rows of vanto.clausula_in by chave. Each accepted
 * Variant type lands in one of NUMERO, DATA or CARACTER, and the other two stay null. Refused
 * types throw data::TipoDadoInvalido while the database stays disconnected. Rows pile up per key,
 * duplicates included, until that key is cleared. Numbers travel as text in the process's decimal
 * format, so a separator the session does not expect comes back as the server's error.
 */
#include "VantoServerFixture.h"

#include "data/U_VANTO.h"
#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

using platform::DateTime;
using platform::Variant;
using platform::db::Query;

namespace {

class ClausulaInTest : public VantoServerFixture {
protected:
    // Counts rows of every key, taking the first entry of the fixture's column result as an
    // integer.
    int rowCount() {
        return column(QStringLiteral("select count(*) from vanto.clausula_in")).value(0).toInt();
    }
};

TEST_F(ClausulaInTest, EachAcceptedTypeLandsInItsColumn) {
    // Both values fall on the same day and withTime adds 08:30:15, so the DATA cases show a time
    // of day is kept, not cut off.
    const double midnight = DateTime::fromDate(2026, 1, 15);
    const double withTime = DateTime::fromQDateTime(QDateTime(QDate(2026, 1, 15), QTime(8, 30, 15)));
    struct Case {
        const char* name;
        Variant value;
        const char* column;
        // Stored is what reading back gives. Every numeric kind returns as a double, e.g. smallInt
        // -7 as -7.0, and both string kinds as Variant::string.
        Variant stored;
    };
    const Case cases[] = {
        {"SmallInt", Variant::smallInt(-7), "NUMERO", Variant(-7.0)},
        {"Integer", Variant(42), "NUMERO", Variant(42.0)},
        {"Single", Variant::single(0.5f), "NUMERO", Variant(0.5)},
        // Sent as "12,5": the process and the session both use the decimal comma.
        {"Double", Variant(12.5), "NUMERO", Variant(12.5)},
        {"Currency", Variant::currency(1234.5678), "NUMERO", Variant(1234.5678)},
        {"Byte", Variant::byte(255), "NUMERO", Variant(255.0)},
        {"Date at midnight", Variant::date(midnight), "DATA", Variant::date(midnight)},
        {"Date with time", Variant::date(withTime), "DATA", Variant::date(withTime)},
        {"String", Variant::string("Almoxarifado Central"), "CARACTER",
         Variant::string("Almoxarifado Central")},
        {"UString", Variant(QStringLiteral("Peças 10%")), "CARACTER",
         Variant::string(QStringLiteral("Peças 10%"))},
    };
    const QStringList valueColumns{"NUMERO", "DATA", "CARACTER"};
    // Incremented before each insert, so case n reads only its own row, with keys 1 to 10.
    int chave = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::InserirClausulaIn(++chave, c.value);

        Query query;
        query.setDatabaseName("Data_Base");
        query.setSql("select chave, numero, data, caracter from vanto.clausula_in where chave = :k");
        query.paramByName("k").setAsInteger(chave);
        query.open();
        // ASSERT ends the whole test, not only this case, since the field checks need exactly one
        // row.
        ASSERT_EQ(query.recordCount(), 1);
        for (const QString& name : valueColumns) {
            SCOPED_TRACE(name.toStdString());
            // c.column is written in the same capitals as valueColumns, so only one column per
            // case is compared with stored and the rest must be null.
            if (name == QLatin1String(c.column))
                EXPECT_EQ(query.fieldByName(name).value(), c.stored)
                    << query.fieldByName(name).displayText().toStdString();
            else
                EXPECT_TRUE(query.fieldByName(name).isNull());
        }
    }
}

TEST_F(ClausulaInTest, RefusedTypesSendNothing) {
    struct Case {
        const char* name;
        Variant value;
    };
    const Case cases[] = {
        {"Boolean", Variant(true)},
        {"Int64", Variant(qint64(5))},
        {"Empty", Variant()},
        {"Null", Variant::null()},
        {"OleStr", Variant::oleStr("texto")},
        {"UInt64", Variant::uint64(5)},
        {"ShortInt", Variant::shortInt(5)},
        {"Word", Variant::word(5)},
        {"LongWord", Variant::longWord(5)},
        {"array of Integer", Variant::array(Variant::Integer, {Variant(1), Variant(2)})},
        {"Integer by reference", Variant(5).byReference()},
        {"UString by reference", Variant(QStringLiteral("abc")).byReference()},
    };
    // Closed, the Database would reconnect for any statement: staying closed shows none was sent.
    database->close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Every case uses key 1. None should insert, so the reuse is harmless and the final
            // count must still be zero.
            data::InserirClausulaIn(1, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const data::TipoDadoInvalido& error) {
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
        }
        // Checked after each case so the trace names any type that opened a connection.
        EXPECT_FALSE(database->connected());
    }
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ClausulaInTest, KeysKeepTheirOwnRowsUntilCleared) {
    // The two identical inserts for key 1 both stay, so the count is 4 and no pair of key and
    // value is unique.
    data::InserirClausulaIn(1, Variant(10));
    data::InserirClausulaIn(1, Variant(10));
    data::InserirClausulaIn(1, Variant(20));
    data::InserirClausulaIn(2, Variant(30));
    EXPECT_EQ(rowCount(), 4);

    // Clearing key 1 leaves key 2's 30. The second clear of the same key is accepted and removes
    // nothing.
    data::LimparClausulaIn(1);
    EXPECT_EQ(column("select numero from vanto.clausula_in order by chave"), QStringList{"30"});
    data::LimparClausulaIn(1);
    EXPECT_EQ(rowCount(), 1);
    data::LimparClausulaIn(2);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ClausulaInTest, NumbersGoAsTextSoTheServersErrorReachesTheCaller) {
    // A process writing decimals with a dot no longer matches the session's decimal comma.
    platform::FormatSettings::process().decimalSeparator = u'.';
    try {
        // 12.5 now goes out as "12.5". ORA-01722 is the Oracle invalid-number error the session
        // raises for it, and it reaches the caller as DatabaseError.
        data::InserirClausulaIn(1, Variant(12.5));
        ADD_FAILURE() << "accepted 12.5 written with a dot";
    } catch (const platform::db::DatabaseError& error) {
        EXPECT_TRUE(error.text().startsWith("ORA-01722")) << error.what();
    }
    // The failed insert leaves no row behind.
    EXPECT_EQ(rowCount(), 0);
}

} // namespace
