#include "ServerFixture.h"

namespace {

// "column = decode(:b, 0, column, :b)": every row's column when the bind is 0, else the bind's.
// The rewriter gives the engine a range with constant bounds instead of a DECODE per row; these
// cases pin that the condition still means what the server means, NULLs included.
class ColumnOrAnyTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        exec("INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA) "
             "VALUES (1, NULL), (2, 0), (3, 1), (4, 2), (5, -1.5)");
    }

    // Each title's condition in three-valued logic: T true, F false, N neither (NULL).
    QString truthOf(const QString& condition, const QVariant& bind) {
        return rows(QStringLiteral("select t.sequencial_titulo_receber, "
                                   "       case when %1 then 'T' when not (%1) then 'F' else 'N' end "
                                   "  from vanto_fin.titulo_receber t order by 1")
                        .arg(condition),
                    {{QStringLiteral(":b"), bind}});
    }
};

TEST_F(ColumnOrAnyTest, MeansWhatTheServerMeansForEveryBindAndColumnNullOrNot) {
    const QString rewritten = QStringLiteral("t.codigo_empresa = decode(:b,0,t.codigo_empresa,:b)");
    // The same condition in a form the rewriter leaves to DECODE row by row.
    const QString rowByRow = QStringLiteral("t.codigo_empresa = nvl(decode(:b,0,t.codigo_empresa,:b), null)");
    const QString withNvl = QStringLiteral("t.codigo_empresa = decode(nvl(:b,0),0,t.codigo_empresa,:b)");
    struct Case {
        const char* what;
        QVariant bind;
        const char* truth;        // titles 1 (NULL), 2 (0), 3 (1), 4 (2), 5 (-1.5)
        const char* truthWithNvl; // decode(nvl(:b,0), ...): a NULL bind selects every company
    };
    const Case cases[] = {
        {"NULL bind", QVariant(), "1|N;2|N;3|N;4|N;5|N", "1|N;2|T;3|T;4|T;5|T"},
        {"0: every company", 0.0, "1|N;2|T;3|T;4|T;5|T", "1|N;2|T;3|T;4|T;5|T"},
        {"1", 1.0, "1|N;2|F;3|T;4|F;5|F", "1|N;2|F;3|T;4|F;5|F"},
        {"2 as a whole number", qlonglong(2), "1|N;2|F;3|F;4|T;5|F", "1|N;2|F;3|F;4|T;5|F"},
        {"-1.5", -1.5, "1|N;2|F;3|F;4|F;5|T", "1|N;2|F;3|F;4|F;5|T"},
        {"a company without titles", 9.0, "1|N;2|F;3|F;4|F;5|F", "1|N;2|F;3|F;4|F;5|F"},
        {"'0' as text, read as a number", QStringLiteral("0"), "1|N;2|T;3|T;4|T;5|T", "1|N;2|T;3|T;4|T;5|T"},
        {"'1' as text", QStringLiteral("1"), "1|N;2|F;3|T;4|F;5|F", "1|N;2|F;3|T;4|F;5|F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(truthOf(rewritten, c.bind), QLatin1String(c.truth));
        EXPECT_EQ(truthOf(rowByRow, c.bind), QLatin1String(c.truth));
        EXPECT_EQ(truthOf(withNvl, c.bind), QLatin1String(c.truthWithNvl));
    }
}

TEST_F(ColumnOrAnyTest, ABindThatIsNoNumberFailsAsTheServerFailsIt) {
    const QString rewritten =
        truthOf(QStringLiteral("t.codigo_empresa = decode(:b,0,t.codigo_empresa,:b)"), QStringLiteral("abc"));
    EXPECT_TRUE(rewritten.contains(QLatin1String("ORA-01722"))) << rewritten.toStdString();
}

TEST_F(ColumnOrAnyTest, OnlyTheDecodeOfTheSameColumnWithConstantArgumentsIsRewritten) {
    struct Case {
        const char* condition;
        bool rewritten;
    };
    const Case cases[] = {
        {"t.codigo_empresa = decode(:b,0,t.codigo_empresa,:b)", true},
        {"t.codigo_empresa = decode(nvl(:b,0),0,t.codigo_empresa,:b)", true},
        {"t.codigo_empresa = decode(:b,-1,t.codigo_empresa,2)", true},
        // another column, a column among the arguments, more arguments, an operand that goes on
        {"t.codigo_empresa = decode(:b,0,t.codigo_empresa_local,:b)", false},
        {"t.codigo_empresa = decode(t.valor,0,t.codigo_empresa,:b)", false},
        {"t.codigo_empresa = decode(:b,0,t.codigo_empresa,1,2,:b)", false},
        {"t.codigo_empresa = decode(:b,0,t.codigo_empresa,:b) + 0", false},
        // a text column compares by other rules
        {"t.origem = decode(:b,'X',t.origem,:b)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const QString sql = session()
                                .translate(QStringLiteral("select 1 from vanto_fin.titulo_receber t where ") +
                                           QLatin1String(c.condition))
                                .statements.value(0);
        EXPECT_EQ(sql.contains(QLatin1String("9e999")), c.rewritten) << sql.toStdString();
    }
}

// The open titles of some origins and a company are read from the index that starts with them,
// whichever the bind.
TEST_F(ColumnOrAnyTest, TheCompanyIsLookedUpInTheIndexOfTheIssuedTitles) {
    const char* const statements[] = {
        "select count(*) from vanto_fin.titulo_receber t where t.origem in ('F','O') "
        " and ((t.data_baixa is null) or (t.data_baixa > :d2))"
        " and t.codigo_empresa = decode(:b,0,t.codigo_empresa,:b) and t.data_emissao between :d1 and :d2",
        "select count(*) from vanto_fin.titulo_pagar t where (t.data_baixa > :d2 or t.data_baixa is null)"
        " and t.origem in ('M','O') "
        " and t.codigo_empresa = decode(:b,0,t.codigo_empresa,:b) and t.data_emissao between :d1 and :d2",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        const QString steps = plan(QString::fromUtf8(statement));
        EXPECT_TRUE(steps.contains(QLatin1String("USING COVERING INDEX")) &&
                    steps.contains(QLatin1String(
                        "_EMPRESA (ORIGEM=? AND DATA_BAIXA=? AND CODIGO_EMPRESA>? AND CODIGO_EMPRESA<?)")))
            << steps.toStdString();
    }
}

} // namespace
