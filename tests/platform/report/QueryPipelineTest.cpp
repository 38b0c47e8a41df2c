// A query's rows as a report pipeline, on the embedded server's table VANTO.ITEM (three rows, the
// last one all nulls but its code).
#include "ReportFixtures.h"
#include "platform/db/ServerFixture.h"

#include "platform/db/Query.h"
#include "platform/report/DBText.h"
#include "platform/report/QueryPipeline.h"

#include <gtest/gtest.h>

using namespace report_test;
using platform::db::Query;

namespace {

class QueryPipelineTest : public ServerFixture {
protected:
    // The base fixture's setup must run first. Here the query only gets its database and SQL, and
    // it stays closed until a test opens it.
    void SetUp() override {
        ServerFixture::SetUp();
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringLiteral("select codigo, nome, data from vanto.item order by codigo"));
    }

    Query query;
    // Declared after query, so the query it is given is already constructed.
    QueryPipeline pipeline{query};
};

TEST_F(QueryPipelineTest, ReadsEveryRowWithTypedValues) {
    query.open();
    query.last(); // the pipeline starts from the first row wherever the query stands

    EXPECT_EQ(pipeline.fieldNames(), (QStringList{"CODIGO", "NOME", "DATA"}));
    struct Row {
        double codigo;
        QVariant nome;
        QVariant data;
    };
    // The third row has a null name and date, which read as invalid QVariants.
    const std::vector<Row> expected = {
        {1, QStringLiteral("Caneta"), QDateTime(QDate(2026, 1, 15), QTime(0, 0))},
        {2, QStringLiteral("Lápis"), QDateTime(QDate(2026, 2, 1), QTime(8, 30))},
        {3, QVariant(), QVariant()},
    };
    std::size_t row = 0;
    for (pipeline.first(); !pipeline.eof(); pipeline.next(), ++row) {
        ASSERT_LT(row, expected.size());
        SCOPED_TRACE(row);
        EXPECT_EQ(pipeline.value("codigo").toDouble(), expected[row].codigo) << "names ignore case";
        EXPECT_EQ(pipeline.value("NOME"), expected[row].nome);
        EXPECT_EQ(pipeline.value("DATA"), expected[row].data);
        EXPECT_EQ(pipeline.displayText("NOME"), expected[row].nome.toString());
    }
    EXPECT_EQ(row, expected.size());
    EXPECT_FALSE(pipeline.value("CODIGO").isValid()) << "nothing is read past the last row";
    // Past the last row the display text is empty as well.
    EXPECT_TRUE(pipeline.displayText("NOME").isEmpty());
}

TEST_F(QueryPipelineTest, FieldsThatTheQueryLacksReadAsInvalid) {
    query.open();
    pipeline.first();
    // Field lookup ignores case here as value() does, so Nome matches NOME.
    EXPECT_TRUE(pipeline.hasField("Nome"));
    EXPECT_FALSE(pipeline.hasField("DATA_SAIDA"));
    EXPECT_FALSE(pipeline.value("DATA_SAIDA").isValid());
    EXPECT_TRUE(pipeline.displayText("DATA_SAIDA").isEmpty());
}

TEST_F(QueryPipelineTest, ClosedQueryReadsAsNoRowsAndStaysClosed) {
    // The query was never opened. The pipeline reads it as empty, and first() and next() do not
    // open it.
    pipeline.first();
    pipeline.next();
    EXPECT_TRUE(pipeline.eof());
    EXPECT_TRUE(pipeline.fieldNames().isEmpty());
    EXPECT_FALSE(pipeline.hasField("CODIGO"));
    EXPECT_FALSE(query.active());
}

TEST_F(QueryPipelineTest, ReportPrintsTheQueryRowsInTheirFormat) {
    query.open();
    Report report;
    report.setPipeline(&pipeline);
    report.detail().setHeight(4);
    report.detail().add<DBText>(pipeline, "NOME").setGeometry(0, 0, 40, 4);
    report.detail().add<DBText>(pipeline, "CODIGO", "##,#0.00").setGeometry(40, 0, 20, 4);

    const auto document = generate(report);

    ASSERT_EQ(document->pageCount(), 1);
    // Codes print through ##,#0.00 with comma decimals. The third row's null name adds no text, so
    // only its code 3,00 appears for that row.
    EXPECT_EQ(textsOf(document->page(0)), (QStringList{"Caneta", "1,00", "Lápis", "2,00", "3,00"}));
}

} // namespace
