/*
 * Runs Query against the embedded server from ServerFixture, whose item table holds three rows:
 * code 1, Caneta, 15/01/2026; code 2, Lápis, 01/02/2026 08:30, with a two-byte blob; and code 3,
 * all nulls. The tests cover navigation, field types, parameter binding, typed round trips, error
 * context, the after-open hook, client-side edits and QueryTableModel following the query. Each
 * test runs with default process-wide FormatSettings, which gives the dd/mm/yyyy texts expected
 * here, and the machine's settings are put back afterwards.
 */
#include "ServerFixture.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

using namespace platform::db;
using platform::DateTime;
using platform::FormatSettings;
using platform::Variant;

namespace {

class QueryTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The process settings are saved before they are replaced with defaults, so display texts
        // do not depend on the machine. TearDown restores them before the fixture's own teardown,
        // the reverse of this order.
        saved = FormatSettings::process();
        FormatSettings::process() = FormatSettings();
        query.setDatabaseName("Data_Base");
    }
    void TearDown() override {
        FormatSettings::process() = saved;
        ServerFixture::TearDown();
    }
    // Opens a separate Query on the same alias and collects the first column of every row as a
    // double. This shows what the server holds, apart from any client-side edits in `query`.
    QList<double> codes(const QString& sql) {
        Query q;
        q.setDatabaseName("Data_Base");
        q.setSql(sql);
        q.open();
        QList<double> result;
        for (; !q.eof(); q.next())
            result.append(q.fields().at(0)->asFloat());
        return result;
    }

    FormatSettings saved;
    Query query;
};

TEST_F(QueryTest, OpensAndNavigatesTheFetchedRows) {
    query.setSql(
        QStringList{"select codigo, nome, data, foto", "from vanto.item -- all of them", "order by codigo"});
    query.open();
    ASSERT_TRUE(query.active());
    EXPECT_EQ(query.recordCount(), 3);
    EXPECT_TRUE(query.bof());
    EXPECT_FALSE(query.eof());
    // Right after open, the cursor stands on the first row, with bof true and recNo counting from
    // 1.
    EXPECT_EQ(query.recNo(), 1);

    QStringList names;
    for (const Field* f : query.fields())
        names << f->name();
    EXPECT_EQ(names, (QStringList{"CODIGO", "NOME", "DATA", "FOTO"}));
    // Field lookup ignores case, and NUMBER columns come back as Float.
    EXPECT_EQ(query.fieldByName("codigo").dataType(), FieldType::Float);
    EXPECT_EQ(query.fieldByName("NOME").dataType(), FieldType::String);
    EXPECT_EQ(query.fieldByName("DATA").dataType(), FieldType::DateTime);
    EXPECT_EQ(query.fieldByName("FOTO").dataType(), FieldType::Blob);

    // A date at midnight displays without a time, while row 2's 08:30 displays with seconds.
    EXPECT_EQ(query.fieldByName("DATA").displayText(), "15/01/2026");
    query.next();
    EXPECT_EQ(query.fieldByName("CODIGO").asInteger(), 2);
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Lápis");
    EXPECT_EQ(query.fieldByName("DATA").displayText(), "01/02/2026 08:30:00");
    EXPECT_EQ(query.fieldByName("FOTO").asBytes(), QByteArray("BM"));
    query.last();
    // After last, eof is true while the third row is still readable. Its null NOME reads as empty
    // text and its null date as 0.0.
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recNo(), 3);
    EXPECT_TRUE(query.fieldByName("NOME").isNull());
    EXPECT_EQ(query.fieldByName("NOME").asString(), "");
    EXPECT_EQ(query.fieldByName("DATA").asDateTime(), 0.0);
    query.prior();
    EXPECT_FALSE(query.eof());
    EXPECT_EQ(query.recNo(), 2);
    query.first();
    // prior on the first row stays on row 1 and sets bof.
    query.prior();
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(query.recNo(), 1);

    EXPECT_THROW(query.fieldByName("NOPE"), DatabaseError);
}

TEST_F(QueryTest, EmptyResultIsAtBothEnds) {
    query.setSql("select codigo from vanto.item where codigo > 99");
    query.open();
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_TRUE(query.bof());
    EXPECT_TRUE(query.eof());
    // An empty result has recNo 0, and its fields read as null.
    EXPECT_EQ(query.recNo(), 0);
    EXPECT_TRUE(query.fieldByName("CODIGO").isNull());
}

TEST_F(QueryTest, ParametersAreBoundAtEveryOccurrenceWhateverTheirCase) {
    query.setSql(QStringList{"select codigo from vanto.item", "where codigo = :Chave or codigo = :CHAVE + 1",
                             "   or nome = ':Chave' /* :ignored */ order by codigo"});
    // The three spellings of Chave count as one parameter. The quoted ':Chave' and the commented
    // :ignored are not parameters.
    ASSERT_EQ(query.params().count(), 1);
    query.paramByName("chave").setAsInteger(1);
    query.open();
    // Binding 1 matches codigo = 1 and codigo = 1 + 1, so two rows come back.
    ASSERT_EQ(query.recordCount(), 2);
    EXPECT_EQ(query.fieldByName("CODIGO").asInteger(), 1);
    query.next();
    EXPECT_EQ(query.fieldByName("CODIGO").asInteger(), 2);

    EXPECT_THROW(query.paramByName("ignored"), DatabaseError);
}

TEST_F(QueryTest, TypedValuesRoundTripThroughTheServer) {
    const double when = DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(13, 45, 10)));
    Query insert;
    insert.setDatabaseName("Data_Base");
    insert.setSql("insert into vanto.item (codigo, nome, data) values (:codigo, :nome, :data)");
    // A fractional code is kept, and "codigo > 5" leaves out the fixture's rows. The empty NOME is
    // stored as NULL, which is what "nome is null" finds.
    insert.paramByName("CODIGO").setAsFloat(10.25);
    insert.paramByName("NOME").setAsString("");
    insert.paramByName("DATA").setAsDateTime(when);
    insert.execSql();

    query.setSql("select codigo, nome, data from vanto.item where nome is null and codigo > 5");
    query.open();
    ASSERT_EQ(query.recordCount(), 1); // the empty text arrived as NULL
    EXPECT_DOUBLE_EQ(query.fieldByName("CODIGO").asFloat(), 10.25);
    EXPECT_DOUBLE_EQ(query.fieldByName("DATA").asDateTime(), when);
    EXPECT_EQ(query.fieldByName("DATA").value().type(), Variant::Date);

    // A to_date with no time equals only row 1, because row 2 also has 08:30.
    EXPECT_EQ(codes("select codigo from vanto.item where data = to_date('15/01/2026','DD/MM/YYYY')"),
              QList<double>{1});
}

TEST_F(QueryTest, NullParameterAndUnassignedParameter) {
    query.setSql("select count(*) N from vanto.item where nvl(nome, 'none') = nvl(:nome, 'none')");
    // Opening with a parameter never assigned throws. clear() makes it a bound null, which nvl
    // maps to 'none', matching only row 3, so the count is 1.
    EXPECT_THROW(query.open(), DatabaseError); // never assigned
    query.paramByName("NOME").clear();
    query.open();
    EXPECT_EQ(query.fieldByName("N").asInteger(), 1);
}

TEST_F(QueryTest, ErrorsCarryTheServersTextAndTheStatementButNoSecret) {
    query.setSql(QStringList{"select * from vanto.nao_existe", "where codigo = :codigo and x = :senha"});
    query.paramByName("CODIGO").setAsInteger(7);
    query.paramByName("SENHA").setAsString("hidden-value");
    try {
        query.open();
        FAIL() << "no exception";
    } catch (const DatabaseError& e) {
        // The message is the server's text. The context holds the statement and the :codigo value,
        // named as written in the SQL, but not the SENHA value.
        EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
        EXPECT_TRUE(e.context().contains("select * from vanto.nao_existe"));
        EXPECT_TRUE(e.context().contains(":codigo = '7'"));
        EXPECT_FALSE(e.context().contains("hidden-value"));
    }
    // A failed open leaves the query inactive.
    EXPECT_FALSE(query.active());

    try {
        exec("Data_Base", "SET ROLE VANTO_USER IDENTIFIED BY \"Guessed-Role-Pw\"");
        FAIL() << "no exception";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith("ORA-01979: missing or invalid password for role"));
        // The role password must appear neither in the context nor in the message.
        EXPECT_FALSE(e.context().contains("Guessed-Role-Pw"));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("Guessed-Role-Pw"));
    }
}

TEST_F(QueryTest, AfterOpenRunsOnTheFirstRow) {
    QString seen;
    query.setSql("select nome from vanto.item order by codigo");
    query.setAfterOpen([&](Query& q) { seen = q.fieldByName("NOME").asString(); });
    query.open();
    // The hook sees the first row of the ordered result, code 1, Caneta.
    EXPECT_EQ(seen, "Caneta");
}

TEST_F(QueryTest, EditCacheStaysInTheClient) {
    query.setSql("select codigo, nome from vanto.item order by codigo");
    query.open();
    // Setting a value outside edit throws.
    EXPECT_THROW(query.fieldByName("NOME").setValue(Variant("x")), DatabaseError);

    query.edit();
    query.fieldByName("NOME").setValue(Variant("Borracha"));
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Borracha");
    query.cancel();
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Caneta");

    query.edit();
    query.fieldByName("NOME").setValue(Variant("Borracha"));
    query.fieldByName("CODIGO").setValue(Variant("11"));
    // Moving off the row keeps the edit, but only in the client: codes() still finds Caneta at
    // code 1 on the server, and reopening reads Caneta again.
    query.next(); // leaving the row keeps the change
    query.first();
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Borracha");
    EXPECT_EQ(query.fieldByName("CODIGO").asFloat(), 11.0);

    EXPECT_EQ(codes("select codigo from vanto.item where nome = 'Caneta'"), QList<double>{1});
    query.close();
    query.open();
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Caneta");
}

TEST_F(QueryTest, TableModelShowsTheRowsAndFollowsTheQuery) {
    QueryTableModel model(&query);
    // Before open the model has no rows. After open it follows the query, showing fields as their
    // display text, with the null date as an empty text.
    EXPECT_EQ(model.rowCount(), 0);
    query.setSql("select codigo, data from vanto.item order by codigo");
    query.open();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "DATA");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "01/02/2026 08:30:00");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "");

    query.edit();
    query.fieldByName("CODIGO").setValue(Variant(5.5));
    query.post();
    // A posted edit shows in the model, and close empties it.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "5.5");

    query.close();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
