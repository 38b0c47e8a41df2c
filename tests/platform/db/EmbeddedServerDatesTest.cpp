// Dates between the client and the embedded server: the same calendar day and time whatever the
// machine's time zone, and texts that only look like dates stay texts.
#include "ServerFixture.h"

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "support/ScopedTimeZone.h"

using namespace platform::db;
using platform::DateTime;
using platform::Variant;

namespace {

using EmbeddedServerDatesTest = ServerFixture;

// For each zone in kZonesWithoutMidnight, two values are written and read back under that zone:
// the date's midnight and the same day at 18:00. The test checks the raw value, trunc and the
// server's to_char text.
TEST_F(EmbeddedServerDatesTest, DatesKeepTheirDayAndTimeInEveryTimeZone) {
    // The counter is raised before each insert, so rows start at code 101. Each value gets its own
    // row, clear of the fixture's rows 1 to 3.
    int code = 100;
    for (const ZoneWithoutMidnight& z : kZonesWithoutMidnight) {
        SCOPED_TRACE(z.zone);
        const ScopedTimeZone zone(z.zone);
        const double midnight = DateTime::fromDate(z.year, z.month, z.day);
        // DateTime values count in days, so adding 0.75 gives 18 hours, which is why the expected
        // text is 18:00:00.
        const double evening = midnight + 0.75;
        for (const double when : {midnight, evening}) {
            ++code;
            Query insert;
            insert.setDatabaseName("Data_Base");
            insert.setSql("insert into vanto.item (codigo, data) values (:codigo, :data)");
            insert.paramByName("CODIGO").setAsInteger(code);
            insert.paramByName("DATA").setAsDateTime(when);
            insert.execSql();

            Query read;
            read.setDatabaseName("Data_Base");
            read.setSql("select data, to_char(data, 'YYYY-MM-DD HH24:MI:SS') texto, trunc(data) dia "
                        "from vanto.item where codigo = :codigo");
            read.paramByName("CODIGO").setAsInteger(code);
            read.open();
            ASSERT_EQ(read.recordCount(), 1);
            EXPECT_EQ(read.fieldByName("DATA").dataType(), FieldType::DateTime);
            EXPECT_DOUBLE_EQ(read.fieldByName("DATA").asDateTime(), when);
            // trunc drops the time, so both the midnight row and the evening row must give back
            // the same midnight value.
            EXPECT_DOUBLE_EQ(read.fieldByName("DIA").asDateTime(), midnight);
            EXPECT_EQ(read.fieldByName("TEXTO").asString(),
                      QDate(z.year, z.month, z.day).toString(Qt::ISODate) +
                          (when == midnight ? QStringLiteral(" 00:00:00") : QStringLiteral(" 18:00:00")));
        }
    }
}

// A bound string and a literal of the same shape must both come back typed String and not as
// dates. The concatenation shows the stored value is still text.
TEST_F(EmbeddedServerDatesTest, TextThatLooksLikeADateStaysText) {
    Query insert;
    insert.setDatabaseName("Data_Base");
    insert.setSql("insert into vanto.item (codigo, nome) values (50, :nome)");
    insert.paramByName("NOME").setAsString("2024-03-05 00:00:00");
    insert.execSql();

    Query read;
    read.setDatabaseName("Data_Base");
    read.setSql(
        "select nome, '2024-03-05 00:00:00' literal, nome || '!' junto from vanto.item where codigo = 50");
    read.open();
    for (const char* name : {"NOME", "LITERAL"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read.fieldByName(name).dataType(), FieldType::String);
        EXPECT_EQ(read.fieldByName(name).value().type(), Variant::String);
        EXPECT_EQ(read.fieldByName(name).asString(), "2024-03-05 00:00:00");
    }
    EXPECT_EQ(read.fieldByName("JUNTO").asString(), "2024-03-05 00:00:00!");
}

} // namespace
