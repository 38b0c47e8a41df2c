#include "ServerFixture.h"

namespace {

// How often the costly function below ran: a server function that values a row, as a title's
// updated value does, here the key times ten.
int g_valuations = 0;

void countedValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ++g_valuations;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) * 10);
}

// A statement names the value a subquery computes with a server function twice, in its select list
// and in a condition: the function must still run once per row.
class ValuedSubqueryTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        session().addFunction("VANTO_FIN__COUNTED_VALUE", 1, countedValue);
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
             "INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ORIGEM) "
             "SELECT i, i % 3, CASE WHEN i % 4 = 0 THEN 'D' ELSE 'F' END FROM n");
        g_valuations = 0;
    }
};

TEST_F(ValuedSubqueryTest, AValueTestedOutsideItsSubqueryIsComputedOncePerRow) {
    struct Case {
        const char* what;
        const char* statement;
        const char* rows;
        int valuations; // the rows the subquery reads
    };
    const Case cases[] = {
        {"tested and summed",
         "select sum(v.valor) from (select vanto_fin.counted_value(t.sequencial_titulo_receber - 10) valor "
         "from vanto_fin.titulo_receber t where t.origem = 'F') v where v.valor <> 0",
         "3000", 30},
        {"tested, summed and grouped",
         "select v.codigo_empresa, sum(v.valor) from (select t.codigo_empresa, "
         "vanto_fin.counted_value(t.sequencial_titulo_receber) valor from vanto_fin.titulo_receber t) v "
         "where v.valor > 100 group by v.codigo_empresa order by 1",
         "0|2550;1|2650;2|2450", 40},
        {"a union arm, as the financial assets are written",
         "select sum(r.valor) from (select v.valor from (select "
         "vanto_fin.counted_value(t.sequencial_titulo_receber) valor from vanto_fin.titulo_receber t "
         "where t.codigo_empresa = 1) v where v.valor <> 0 union all select 0 valor from vanto.dual) r",
         "2870", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_valuations = 0;
        EXPECT_EQ(rows(QString::fromUtf8(c.statement)), QLatin1String(c.rows));
        EXPECT_EQ(g_valuations, c.valuations);
    }
}

TEST_F(ValuedSubqueryTest, AValuedSubqueryJoinedWithATableIsComputedOncePerRowOfItsOwn) {
    // Three receipts for the even titles, one for the odd: merged into the join, the value would be
    // computed once per receipt (28 times for company 1's 14 titles).
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
         "INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, "
         "DATA_RECEBIMENTO, VALOR_RECEBIDO) SELECT i, (i - 1) % 40 + 1, TO_DATE('2024-01-01 00:00:00'), 1 "
         "FROM n WHERE (i - 1) / 40 = 0 OR (i - 1) % 2 = 1");
    const QString valued = QStringLiteral(
        "(select vanto_fin.counted_value(t.sequencial_titulo_receber) valor, t.sequencial_titulo_receber seq "
        "from vanto_fin.titulo_receber t where t.codigo_empresa = 1) v");
    const QString statements[] = {
        "select sum(v.valor) from " + valued +
            " join vanto_fin.recebimento_titulo r on r.sequencial_titulo_receber = v.seq",
        "select sum(v.valor) from " + valued +
            ", vanto_fin.recebimento_titulo r "
            "where r.sequencial_titulo_receber = v.seq",
        "select sum(v.valor) from vanto_fin.recebimento_titulo r join " + valued +
            " on v.seq = r.sequencial_titulo_receber",
    };
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        g_valuations = 0;
        EXPECT_EQ(rows(statement), QLatin1String("5950"));
        EXPECT_EQ(g_valuations, 14);
    }
}

TEST_F(ValuedSubqueryTest, ASubqueryWhoseValueIsNamedOnceIsStillMergedIntoItsQuery) {
    // Merged, the engine may join the subquery's tables in any order; kept whole it could not.
    const QString once = plan(QStringLiteral(
        "select v.valor from (select vanto_fin.counted_value(t.sequencial_titulo_receber) valor, "
        "t.codigo_empresa from vanto_fin.titulo_receber t) v where v.codigo_empresa = 1"));
    EXPECT_FALSE(once.contains(QLatin1String("CO-ROUTINE")) || once.contains(QLatin1String("MATERIALIZE")))
        << once.toStdString();
    const QString twice = plan(QStringLiteral(
        "select v.valor from (select vanto_fin.counted_value(t.sequencial_titulo_receber) valor "
        "from vanto_fin.titulo_receber t) v where v.valor > 1"));
    EXPECT_TRUE(twice.contains(QLatin1String("CO-ROUTINE")) || twice.contains(QLatin1String("MATERIALIZE")))
        << twice.toStdString();
}

} // namespace
