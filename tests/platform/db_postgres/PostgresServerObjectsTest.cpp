// The server's objects installed on PostgreSQL: the installer, the access rules, the dialect's
// rules through the driver, and the packages with the worked examples of server/README.md.
#include "PostgresServerFixture.h"

#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db_postgres/PostgresInstaller.h"

using namespace platform::db;
using platform::DateTime;

namespace {

using PostgresServerObjectsTest = PostgresServerFixture;

// The one value of a statement that gives one row and one column, as text ("NULL" for NULL), or
// the error it fails with.
std::string valueOf(Query& q) {
    try {
        q.open();
    } catch (const DatabaseError& e) {
        return e.text().toStdString();
    }
    if (q.recordCount() != 1) return "rows: " + std::to_string(q.recordCount());
    const Field& field = *q.fields().front();
    if (field.isNull()) return "NULL";
    if (field.dataType() == FieldType::Float) return QString::number(field.asFloat(), 'g', 15).toStdString();
    return field.asString().toStdString();
}

TEST_F(PostgresServerObjectsTest, TheInstallerChangesNothingOnADatabaseThatHasTheObjects) {
    EXPECT_EQ(
        installPostgresServer(adminServerName(), {QString::fromLatin1(kUser), QString::fromLatin1(kPassword),
                                                  QStringLiteral("another role password")}),
        PostgresInstallResult::AlreadyInstalled);
    // The role password is still the first one.
    auto other = connect(QStringLiteral("PG_OTHER"));
    EXPECT_TRUE(other->connected());
}

TEST_F(PostgresServerObjectsTest, TheBusinessRolesRightsComeOnlyWithItsPassword) {
    adminExec(QStringLiteral(
        "INSERT INTO \"VANTO_FIS\".\"EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") VALUES (1, 'Matriz')"));
    auto plain = connect(QStringLiteral("PG_PLAIN"), false);
    const QString read = QStringLiteral("select razao_social from vanto_fis.empresa");
    EXPECT_EQ(error(read, QStringLiteral("PG_PLAIN")), "ORA-00942: table or view does not exist");
    EXPECT_EQ(error(QStringLiteral("select dummy from dual"), QStringLiteral("PG_PLAIN")), "no error");
    EXPECT_EQ(error(QStringLiteral("select dummy from vanto.dual"), QStringLiteral("PG_PLAIN")), "no error");
    {
        auto wrong =
            query(QStringLiteral("SET ROLE VANTO_USER IDENTIFIED BY nope"), QStringLiteral("PG_PLAIN"));
        try {
            wrong->execSql();
            ADD_FAILURE() << "a wrong role password was taken";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("ORA-01979: missing or invalid password for role"));
        }
    }
    EXPECT_EQ(error(read, QStringLiteral("PG_PLAIN")), "ORA-00942: table or view does not exist");
    auto granted = query(read);
    EXPECT_EQ(valueOf(*granted), "Matriz");
    // SET ROLE NONE takes the rights back.
    query(QStringLiteral("SET ROLE NONE"))->execSql();
    EXPECT_EQ(error(read), "ORA-00942: table or view does not exist");
}

TEST_F(PostgresServerObjectsTest, ASessionCannotReadThePasswordsRunDdlOrTouchAnotherSessionsRows) {
    EXPECT_EQ(error(QStringLiteral("select * from \"vanto_private\".\"role_password\"")),
              "ORA-01031: insufficient privileges");
    EXPECT_EQ(error(QStringLiteral("create table vanto.x (a number)")), "ORA-01031: insufficient privileges");
    for (const char* change :
         {"insert into dual values ('Y')", "update vanto.dual set dummy = 'Y'", "delete dual"}) {
        SCOPED_TRACE(change);
        try {
            query(QString::fromLatin1(change))->execSql();
            ADD_FAILURE() << "DUAL changed";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("ORA-01031: insufficient privileges"));
        }
    }

    auto other = connect(QStringLiteral("PG_OTHER"));
    query(QStringLiteral("insert into vanto.vanto_session (name, c_value) values ('SENHA', 'segredo')"))
        ->execSql();
    auto mine = query(QStringLiteral("select c_value from vanto.vanto_session where name = 'SENHA'"));
    EXPECT_EQ(valueOf(*mine), "segredo");
    auto theirs =
        query(QStringLiteral("select count(*) n from vanto.vanto_session"), QStringLiteral("PG_OTHER"));
    EXPECT_EQ(valueOf(*theirs), "0");
    query(QStringLiteral("delete vanto.vanto_session"), QStringLiteral("PG_OTHER"))->execSql();
    query(QStringLiteral("update vanto.vanto_session set c_value = 'x'"), QStringLiteral("PG_OTHER"))
        ->execSql();
    auto still = query(QStringLiteral("select c_value from vanto.vanto_session where name = 'SENHA'"));
    EXPECT_EQ(valueOf(*still), "segredo");
}

TEST_F(PostgresServerObjectsTest, StatementsAnswerByTheServersRules) {
    const struct {
        const char* rule;
        const char* sql;
        const char* expected;
    } cases[] = {
        {"decimal division", "select 7/2 x from dual", "3.5"},
        {"|| skips NULL", "select 'a' || null || 'b' x from dual", "ab"},
        {"'' is NULL", "select nvl('', 'x') x from dual", "x"},
        {"'' = '' is unknown", "select count(*) x from dual where '' = ''", "0"},
        {"LENGTH('') is NULL", "select length('') x from dual", "NULL"},
        {"DECODE matches NULL", "select decode(null, null, 'a', 'b') x from dual", "a"},
        {"DECODE without a match nor default", "select decode(1, 2, 'a') x from dual", "NULL"},
        {"a number as text", "select 'x' || 0.5 x from dual", "x.5"},
        {"TO_CHAR with zeros", "select to_char(5, '00') x from dual", " 05"},
        {"text compared with a number", "select count(*) x from dual where 1 = '1'", "1"},
        {"a package function without parentheses", "select nvl(vanto.pkg_vanto.get_empresa, -1) x from dual",
         "-1"},
        {"SUBSTR past the end is NULL", "select nvl(substr('abc', 5), 'vazio') x from dual", "vazio"},
        {"USER is upper case", "select user x from dual", "VANTO_TEST_USER"},
        {"ROUND half away from zero", "select round(-2.5) x from dual", "-3"},
        {"binary comparison", "select count(*) x from dual where 'a' < 'B'", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        auto q = query(QString::fromUtf8(c.sql));
        EXPECT_EQ(valueOf(*q), c.expected);
    }
    EXPECT_EQ(error(QStringLiteral("select 1 / 0 x from dual")), "ORA-01476: divisor is equal to zero");
    EXPECT_EQ(error(QStringLiteral("select count(*) x from dual where 1 = 'abc'")),
              "ORA-01722: invalid number");
}

TEST_F(PostgresServerObjectsTest, TheNlsSetUpGivesTheSessionsDateFormatAndDecimalComma) {
    query(QStringLiteral("BEGIN VANTO.SET_NLS_PARAMETERS; VANTO.PKG_VANTO.SET_EMPRESA(7); END;"))->execSql();
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select to_char(1234.5) x from dual", "1234,5"},
        {"select 'x' || 0.5 x from dual", "x,5"},
        {"select to_char(to_date('05/03/2024')) x from dual", "05/03/2024"},
        {"select to_char(to_date('05/03/2024 10:11:12', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY-MM-DD HH24:MI:SS') x "
         "from dual",
         "2024-03-05 10:11:12"},
        {"select vanto.pkg_vanto.get_empresa x from dual", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto q = query(QString::fromUtf8(c.sql));
        EXPECT_EQ(valueOf(*q), c.expected);
    }
}

TEST_F(PostgresServerObjectsTest, PermissionAndErrorTextsFollowTheirTables) {
    adminExec(QStringLiteral("INSERT INTO \"VANTO\".\"USUARIO_EMPRESA\" VALUES ('VANTO_TEST_USER', 1)"));
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select vanto.permissao_empresa(1) x from dual", "1"},
        {"select vanto.permissao_empresa(2) x from dual", "0"},
        {"select vanto.permissao_empresa(null) x from dual", "0"},
        {"select vanto.pkg_erro.mensagem_erro('ORA-00942: table or view does not exist') x from dual",
         "Tabela ou visão inexistente."},
        {"select vanto.pkg_erro.mensagem_erro('ORA-20100: CTB_ONLINE - falhou.' || chr(10) || 'ORA-06512: at "
         "line 3') x "
         "from dual",
         "CTB_ONLINE - falhou."},
        {"select vanto.pkg_erro.mensagem_erro('ORA-99999: desconhecido') x from dual",
         "ORA-99999: desconhecido"},
        {"select vanto.pkg_erro.mensagem_erro('sem código') x from dual", "sem código"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto q = query(QString::fromUtf8(c.sql));
        EXPECT_EQ(valueOf(*q), c.expected);
    }
}

TEST_F(PostgresServerObjectsTest, AccountingInconsistenciesFailTheBlockAndArePublishedToTheSessionOnly) {
    const QString block = QStringLiteral("BEGIN\n"
                                         "  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, "
                                         "TO_DATE('05/03/2024', 'DD/MM/YYYY'), 77,\n"
                                         "                                                              "
                                         "'NF-E', '000123', 'Conta contábil não cadastrada');\n"
                                         "  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA;\n"
                                         "END;");
    try {
        query(block)->execSql();
        ADD_FAILURE() << "the block did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências."));
    }
    query(QStringLiteral("BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"))
        ->execSql();
    auto published =
        query(QStringLiteral("select descricao_erro from vanto_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(valueOf(*published), "Conta contábil não cadastrada");
    auto other = connect(QStringLiteral("PG_OTHER"));
    auto theirs = query(QStringLiteral("select count(*) x from vanto_fis.inconsistencia_contabilizacao"),
                        QStringLiteral("PG_OTHER"));
    EXPECT_EQ(valueOf(*theirs), "0");
    query(QStringLiteral("BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; "
                         "DELETE VANTO_FIS.INCONSISTENCIA_CONTABILIZACAO; END;"))
        ->execSql();
    auto cleared = query(QStringLiteral("select count(*) x from vanto_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(valueOf(*cleared), "0");
}

TEST_F(PostgresServerObjectsTest, TheUpdatedValueOfAReceivableFollowsTheWorkedExample) {
    query(QStringLiteral(
              "insert into vanto_fin.titulo_receber (sequencial_titulo_receber, data_vencimento, valor, "
              "taxa_juros_dia, percentual_multa) values (1, to_date('10/03/2024', 'DD/MM/YYYY'), 1000, 0.1, "
              "2)"))
        ->execSql();
    query(QStringLiteral("insert into vanto_fin.recebimento_titulo values (1, 1, to_date('05/03/2024', "
                         "'DD/MM/YYYY'), 300)"))
        ->execSql();
    query(QStringLiteral("insert into vanto_fin.recebimento_titulo values (2, 1, to_date('20/03/2024 15:00', "
                         "'DD/MM/YYYY HH24:MI'), 200)"))
        ->execSql();
    const struct {
        const char* date;
        const char* expected;
    } cases[] = {{"05/03/2024", "700"},
                 {"10/03/2024", "700"},
                 {"11/03/2024", "714.7"},
                 {"20/03/2024", "521"},
                 {"25/03/2024", "523.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        auto q = query(QStringLiteral("select vanto_fin.pkg_titulo_receber.valor_atualizado(1, to_date(:dia, "
                                      "'DD/MM/YYYY')) x from dual"));
        q->paramByName(QStringLiteral("DIA")).setAsString(QString::fromLatin1(c.date));
        EXPECT_EQ(valueOf(*q), c.expected);
    }
    auto unknown = query(
        QStringLiteral("select vanto_fin.pkg_titulo_receber.valor_atualizado(99, sysdate) x from dual"));
    EXPECT_EQ(valueOf(*unknown), "NULL");
}

TEST_F(PostgresServerObjectsTest, TheAverageCostFollowsTheWorkedExample) {
    query(QStringLiteral(
              "insert into vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) values (1, 1)"))
        ->execSql();
    query(QStringLiteral(
              "insert into vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) values (2, 1)"))
        ->execSql();
    const struct {
        int warehouse;
        const char* kind;
        double quantity;
        const char* cost;
    } moves[] = {
        {1, "E", 10, "5"}, {2, "E", 30, "7"}, {1, "S", 4, "null"}, {2, "E", 10, "8"}, {1, "E", 20, "null"}};
    int sequence = 0;
    for (const auto& m : moves) {
        ++sequence;
        query(QStringLiteral(
                  "insert into vanto_mat.movimento_estoque (sequencial_movimento, codigo_almoxarifado, "
                  "codigo_material, data_movimento, tipo_movimento, quantidade, custo_unitario) values "
                  "(%1, %2, 9, to_date('01/03/2024', 'DD/MM/YYYY') + %1 / 24, '%3', %4, %5)")
                  .arg(sequence)
                  .arg(m.warehouse)
                  .arg(QString::fromLatin1(m.kind))
                  .arg(m.quantity)
                  .arg(QString::fromLatin1(m.cost)))
            ->execSql();
    }
    auto cost = query(QStringLiteral(
        "select vanto_mat.custo_medio(9, to_date('01/03/2024', 'DD/MM/YYYY'), 1) x from dual"));
    cost->open();
    EXPECT_NEAR(cost->fields().front()->asFloat(), (36 * 6.5 + 10 * 8) / 46.0, 1e-9);
    auto stock = query(QStringLiteral("select vanto_mat.estoque_atual_almoxarifado(9, 1, "
                                      "to_date('01/03/2024', 'DD/MM/YYYY')) x from dual"));
    EXPECT_EQ(valueOf(*stock), "26");
    auto none = query(QStringLiteral(
        "select vanto_mat.custo_medio(9, to_date('29/02/2024', 'DD/MM/YYYY'), 1) x from dual"));
    EXPECT_EQ(valueOf(*none), "NULL");
}

TEST_F(PostgresServerObjectsTest, PayablesAndBankAccountsAtADate) {
    query(
        QStringLiteral("insert into vanto_fin.titulo_pagar (sequencial_titulo_pagar, valor) values (1, 500)"))
        ->execSql();
    query(
        QStringLiteral(
            "insert into vanto_fin.pagamento_titulo values (1, 1, to_date('05/03/2024', 'DD/MM/YYYY'), 120)"))
        ->execSql();
    query(QStringLiteral("insert into vanto_fin.conta_corrente (sequencial_conta_corrente, saldo_inicial) "
                         "values (1, 100)"))
        ->execSql();
    query(QStringLiteral(
              "insert into vanto_fin.saldo_conta values (1, to_date('04/03/2024', 'DD/MM/YYYY'), 30, 50)"))
        ->execSql();
    query(QStringLiteral(
              "insert into vanto_fin.saldo_conta values (1, to_date('05/03/2024', 'DD/MM/YYYY'), 1, 1)"))
        ->execSql();
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select vanto_fin.pkg_titulo_pagar.valor_aberto(1, to_date('04/03/2024', 'DD/MM/YYYY')) x from dual",
         "500"},
        {"select vanto_fin.pkg_titulo_pagar.valor_aberto(1, to_date('05/03/2024', 'DD/MM/YYYY')) x from dual",
         "380"},
        {"select vanto_fin.pkg_titulo_pagar.valor_aberto(2, to_date('05/03/2024', 'DD/MM/YYYY')) x from dual",
         "NULL"},
        {"select vanto_fin.saldo_anterior(1, to_date('05/03/2024 18:00', 'DD/MM/YYYY HH24:MI')) x from dual",
         "120"},
        {"select vanto_fin.saldo_anterior(1, to_date('04/03/2024', 'DD/MM/YYYY')) x from dual", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto q = query(QString::fromUtf8(c.sql));
        EXPECT_EQ(valueOf(*q), c.expected);
    }
}

} // namespace
