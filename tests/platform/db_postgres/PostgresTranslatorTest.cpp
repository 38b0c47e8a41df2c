// Statements of the server's dialect in, the statements PostgreSQL runs out; no server needed.
#include "platform/db_postgres/PostgresTranslator.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using platform::db::DatabaseError;
using platform::db::PostgresCatalog;
using platform::db::PostgresTranslator;

namespace {

// The part of the server's catalog the cases read.
PostgresCatalog catalog() {
    PostgresCatalog c;
    c.setHasDialectSchema(true);
    for (const char* schema : {"VANTO", "VANTO_FIN", "VANTO_FIS"})
        c.addSchema(QString::fromLatin1(schema));
    c.addTable(QStringLiteral("VANTO_FIN"), QStringLiteral("TITULO_RECEBER"));
    c.addTable(QStringLiteral("VANTO"), QStringLiteral("USUARIO_EMPRESA"));
    using Kind = PostgresCatalog::Kind;
    c.addTable(QStringLiteral("VANTO_FIN"), QStringLiteral("SALDO_CONTA"));
    for (const auto& [name, kind] :
         {std::pair{"CONTA", Kind::Number}, std::pair{"DATA", Kind::Date}, std::pair{"VALOR", Kind::Number},
          std::pair{"NOTA", Kind::Text}, std::pair{"FOTO", Kind::Other}})
        c.addColumn(QStringLiteral("VANTO_FIN"), QStringLiteral("SALDO_CONTA"),
                    {QString::fromLatin1(name), kind});
    c.addColumn(QStringLiteral("VANTO_FIN"), QStringLiteral("SALDO_CONTA"),
                {QStringLiteral("DESCRICAO"), Kind::Text, 10});
    c.addFunctionWithoutArguments(QStringLiteral("VANTO"), QStringLiteral("SET_NLS_PARAMETERS"));
    c.addFunctionWithoutArguments(QStringLiteral("VANTO"), QStringLiteral("PKG_VANTO__GET_EMPRESA"));
    c.addFunction(QStringLiteral("VANTO_FIN"), QStringLiteral("PKG_TITULO_RECEBER__VALOR_ATUALIZADO"));
    return c;
}

QStringList translated(const char* serverSql) {
    const PostgresCatalog c = catalog();
    return PostgresTranslator(c).translate(QString::fromUtf8(serverSql));
}

void expectRefused(const char* serverSql, const char* error) {
    SCOPED_TRACE(serverSql);
    try {
        translated(serverSql);
        ADD_FAILURE() << "translated";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), error);
    }
}

TEST(PostgresTranslatorTest, WritesEachStatementAsPostgreSqlReadsTheServersRules) {
    const struct {
        const char* rule;
        const char* serverSql;
        const char* expected;
    } cases[] = {
        {"names are upper case and quoted; keywords stay",
         "select codigo_empresa, razao_social x from vanto_fis.empresa e",
         "SELECT \"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\" \"X\" FROM \"VANTO_FIS\".\"EMPRESA\" \"E\""},
        {"a quoted name keeps its spelling", "select 1 \"Código\" from dual",
         "SELECT 1 \"Código\" FROM \"DUAL\""},
        {"alias.column and alias.*", "select e.codigo_empresa, t.* from vanto_fis.empresa e, x t",
         "SELECT \"E\".\"CODIGO_EMPRESA\", \"T\".* FROM \"VANTO_FIS\".\"EMPRESA\" \"E\", \"X\" \"T\""},
        {"schema.table.column", "select vanto_fin.titulo_receber.valor from vanto_fin.titulo_receber",
         "SELECT \"VANTO_FIN\".\"TITULO_RECEBER\".\"VALOR\" FROM \"VANTO_FIN\".\"TITULO_RECEBER\""},
        {"a package function",
         "select vanto_fin.pkg_titulo_receber.valor_atualizado(t.seq, :data) v from dual",
         "SELECT \"VANTO_FIN\".\"PKG_TITULO_RECEBER__VALOR_ATUALIZADO\"(\"T\".\"SEQ\", :DATA) \"V\" FROM "
         "\"DUAL\""},
        {"a package function without parentheses", "SELECT VANTO.PKG_VANTO.GET_EMPRESA FROM DUAL",
         "SELECT \"VANTO\".\"PKG_VANTO__GET_EMPRESA\"() \"VANTO.PKG_VANTO.GET_EMPRESA\" FROM \"DUAL\""},
        {"a schema's function without arguments", "select vanto.set_nls_parameters from dual",
         "SELECT \"VANTO\".\"SET_NLS_PARAMETERS\"() \"VANTO.SET_NLS_PARAMETERS\" FROM \"DUAL\""},
        {"a schema's function with arguments", "select vanto.permissao_empresa(1) from dual",
         "SELECT \"VANTO\".\"PERMISSAO_EMPRESA\"(1) \"VANTO.PERMISSAO_EMPRESA(1)\" FROM \"DUAL\""},
        {"functions on the search path keep their spelling",
         "select nvl(a, 0), decode(b, 1, 'x', 'y') from t",
         "SELECT NVL(\"A\", 0) \"NVL(A,0)\", DECODE(\"B\", 1, 'x', 'y') \"DECODE(B,1,'x','y')\" FROM \"T\""},
        {"binds stay, upper case", "select * from t where a = :Chave and b = :chave or c = :1",
         "SELECT * FROM \"T\" WHERE \"A\" = :CHAVE AND \"B\" = :CHAVE OR \"C\" = :1"},
        {"'' is NULL", "select nvl('', 'x') from dual where '' is null",
         "SELECT NVL(NULL, 'x') \"NVL('','x')\" FROM \"DUAL\" WHERE NULL IS NULL"},
        {"a LIKE pattern goes through like_pattern, up to the end of its operand",
         "select 1 from t where a like 'x%' and b not like :p || '%' escape '!' or c like (d) group by e",
         "SELECT 1 \"1\" FROM \"T\" WHERE \"A\" LIKE vanto_dialect.like_pattern( 'x%') AND \"B\" NOT LIKE "
         "vanto_dialect.like_pattern( :P || '%', '!') OR \"C\" LIKE vanto_dialect.like_pattern( (\"D\")) "
         "GROUP BY \"E\""},
        {"a LIKE in a CASE, a pattern with a CASE",
         "select case when a like case when b = 1 then 'x' else 'y' end then 1 end from t",
         "SELECT CASE WHEN \"A\" LIKE vanto_dialect.like_pattern( CASE WHEN \"B\" = 1 THEN 'x' ELSE 'y' "
         "END) THEN 1 END \"CASEWHENALIKECASEWHENB=1THEN'x'ELSE'y'ENDTHEN1END\" FROM \"T\""},
        {"GREATEST and LEAST are the dialect schema's", "select greatest(a, 1), least(2, b) from t",
         "SELECT vanto_dialect.greatest(\"A\", 1) \"GREATEST(A,1)\", vanto_dialect.least(2, \"B\") "
         "\"LEAST(2,B)\" FROM "
         "\"T\""},
        {"a quote inside a literal", "select 'it''s' from dual", "SELECT 'it''s' \"'it''s'\" FROM \"DUAL\""},
        {"comments are dropped, also a quote or a bind in them", "select /* it's :x */ a -- 'b\nfrom t",
         "SELECT \"A\" FROM \"T\""},
        {"DELETE without FROM", "delete vanto_fis.inconsistencia_contabilizacao where chave = 1",
         "DELETE FROM \"VANTO_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\" WHERE \"CHAVE\" = 1"},
        {"DELETE FROM stays", "delete from t", "DELETE FROM \"T\""},
        {"INSERT into a table without a schema", "insert into t (a, b) values (1, '')",
         "INSERT INTO \"T\" (\"A\", \"B\") VALUES (1, NULL)"},
        {"MINUS", "select a from t minus select a from u",
         "SELECT \"A\" FROM \"T\" EXCEPT SELECT \"A\" FROM \"U\""},
        {"SYSDATE and USER", "select sysdate, user from dual",
         "SELECT vanto_dialect.sysdate() \"SYSDATE\", vanto_dialect.username() \"USER\" FROM \"DUAL\""},
        {"CAST converts by the type's kind and holds the value to its sizes",
         "select cast(a as number), cast(b as varchar2(10)), cast(c as date), cast(cast(d as int) as "
         "number(5, 2)) "
         "from t",
         "SELECT vanto_dialect.number_value(\"A\") \"CAST(AASNUMBER)\", "
         "vanto_dialect.cast_text(vanto_dialect.text_value(\"B\"), 10, 0) \"CAST(BASVARCHAR2(10))\", "
         "vanto_dialect.date_value(\"C\") \"CAST(CASDATE)\", "
         "vanto_dialect.cast_number(vanto_dialect.number_value("
         "vanto_dialect.cast_number(vanto_dialect.number_value(\"D\"), 38, 0)), 5, 2) "
         "\"CAST(CAST(DASINT)ASNUMBER(5,2))\" FROM \"T\""},
        {"a DATE literal", "select * from t where d >= date '2024-03-05'",
         "SELECT * FROM \"T\" WHERE \"D\" >= TIMESTAMP '2024-03-05'"},
        {"ordering and windows keep their keywords",
         "select sum(v) over (partition by a order by b desc nulls first) from t order by 1",
         "SELECT SUM(\"V\") OVER (PARTITION BY \"A\" ORDER BY \"B\" DESC NULLS FIRST) "
         "\"SUM(V)OVER(PARTITIONBYAORDERBYBDESCNULLSFIRST)\" FROM \"T\" ORDER BY 1"},
        {"a trailing ; is no second statement", "select 1 from dual;", "SELECT 1 \"1\" FROM \"DUAL\""},
        {"SET ROLE", "SET ROLE vanto_user IDENTIFIED BY s3nha",
         "SELECT vanto_dialect.set_role('VANTO_USER', 'S3NHA')"},
        {"SET ROLE with quoted names", "set role \"Vanto\" identified by \"it's\"",
         "SELECT vanto_dialect.set_role('Vanto', 'it''s')"},
        {"SET ROLE NONE", "set role none", "SELECT vanto_dialect.set_role(NULL, NULL)"},
        {"a view's column valued by a server function and tested around it: the view kept whole",
         "select sum(r.valor) from (select vanto_fin.pkg_titulo_receber.valor_atualizado(t.seq, :d) valor "
         "from vanto_fin.titulo_receber t) r where r.valor <> 0",
         "SELECT SUM(\"R\".\"VALOR\") \"SUM(R.VALOR)\" FROM (SELECT "
         "\"VANTO_FIN\".\"PKG_TITULO_RECEBER__VALOR_ATUALIZADO\"(\"T\"."
         "\"SEQ\", :D) \"VALOR\" FROM \"VANTO_FIN\".\"TITULO_RECEBER\" \"T\" OFFSET 0) \"R\" WHERE "
         "\"R\".\"VALOR\" <> 0"},
        {"the same column named once: the view may be merged",
         "select sum(r.valor) from (select vanto_fin.pkg_titulo_receber.valor_atualizado(t.seq, :d) valor "
         "from vanto_fin.titulo_receber t) r",
         "SELECT SUM(\"R\".\"VALOR\") \"SUM(R.VALOR)\" FROM (SELECT "
         "\"VANTO_FIN\".\"PKG_TITULO_RECEBER__VALOR_ATUALIZADO\"(\"T\"."
         "\"SEQ\", :D) \"VALOR\" FROM \"VANTO_FIN\".\"TITULO_RECEBER\" \"T\") \"R\""},
        {"a built-in's column tested around it: the view may be merged",
         "select sum(r.valor) from (select nvl(t.valor, 0) valor from vanto_fin.titulo_receber t) r where "
         "r.valor <> 0",
         "SELECT SUM(\"R\".\"VALOR\") \"SUM(R.VALOR)\" FROM (SELECT NVL(\"T\".\"VALOR\", 0) \"VALOR\" FROM "
         "\"VANTO_FIN\".\"TITULO_RECEBER\" \"T\") \"R\" WHERE \"R\".\"VALOR\" <> 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const QStringList statements = translated(c.serverSql);
        ASSERT_EQ(statements.size(), 1) << statements.join(u'\n').toStdString();
        EXPECT_EQ(statements.front().toStdString(), c.expected);
    }
}

// A value written to a column goes through the dialect schema's conversion for the column's kind,
// so that a text is read by the session's settings; a literal compared with anything is a text,
// for the dialect schema's operators of a text against a number or a date.
TEST(PostgresTranslatorTest, ValuesForColumnsAreConvertedByTheColumnsKind) {
    const struct {
        const char* serverSql;
        const char* expected;
    } cases[] = {
        {"insert into vanto_fin.saldo_conta (data, valor, nota, foto) values ('1/2/2099', '1,5', 0.5, :f)",
         "INSERT INTO \"VANTO_FIN\".\"SALDO_CONTA\" (\"DATA\", \"VALOR\", \"NOTA\", \"FOTO\") VALUES "
         "(vanto_dialect.date_value('1/2/2099'), vanto_dialect.number_value( '1,5'), "
         "vanto_dialect.text_value( 0.5), :F)"},
        {"insert into vanto_fin.saldo_conta select 1, '1/2/2099' d, x.v, 'a', null, 'b' from x union all "
         "(select 2, sysdate, 3 as v, 4, null, null from dual)",
         "INSERT INTO \"VANTO_FIN\".\"SALDO_CONTA\" SELECT vanto_dialect.number_value( 1) \"1\", "
         "vanto_dialect.date_value( '1/2/2099' ) \"D\", vanto_dialect.number_value( \"X\".\"V\") \"X.V\", "
         "vanto_dialect.text_value( 'a') \"'a'\", NULL \"NULL\", vanto_dialect.text_for_column("
         "vanto_dialect.text_value( 'b' ), 10, '\"VANTO_FIN\".\"SALDO_CONTA\".\"DESCRICAO\"') \"'b'\" FROM "
         "\"X\" "
         "UNION ALL (SELECT vanto_dialect.number_value( 2) \"2\", vanto_dialect.date_value( "
         "vanto_dialect.sysdate()) "
         "\"SYSDATE\", vanto_dialect.number_value( 3 ) AS \"V\", vanto_dialect.text_value( 4) \"4\", NULL "
         "\"NULL\", "
         "vanto_dialect.text_for_column(vanto_dialect.text_value( NULL ), 10, "
         "'\"VANTO_FIN\".\"SALDO_CONTA\".\"DESCRICAO\"') \"NULL\" FROM \"DUAL\")"},
        {"update vanto_fin.saldo_conta s set s.valor = '2', (data, nota) = (select '1/2/2099', 5 from dual) "
         "where data = '1/2/2099' and valor > '1,5'",
         "UPDATE \"VANTO_FIN\".\"SALDO_CONTA\" \"S\" SET \"S\".\"VALOR\" = vanto_dialect.number_value( '2'), "
         "(\"DATA\", \"NOTA\") = (SELECT vanto_dialect.date_value( '1/2/2099') \"'1/2/2099'\", "
         "vanto_dialect.text_value( 5 ) \"5\" FROM \"DUAL\") WHERE \"DATA\" = '1/2/2099'::text AND \"VALOR\" "
         "> '1,5'::text"},
        // A text column of a length: held to it, named as the server names it.
        {"update vanto_fin.saldo_conta set descricao = :d",
         "UPDATE \"VANTO_FIN\".\"SALDO_CONTA\" SET \"DESCRICAO\" = vanto_dialect.text_for_column("
         "vanto_dialect.text_value( :D), 10, '\"VANTO_FIN\".\"SALDO_CONTA\".\"DESCRICAO\"')"},
        // A table the catalog does not know: nothing converted.
        {"insert into t values ('1')", "INSERT INTO \"T\" VALUES ('1')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverSql);
        EXPECT_EQ(translated(c.serverSql).join(u'\n').toStdString(), c.expected);
    }
    // The server counts the values against the columns where PostgreSQL would fill the rest.
    const struct {
        const char* serverSql;
        const char* error;
    } counted[] = {
        {"insert into vanto_fin.saldo_conta values (1, sysdate)", "ORA-00947: not enough values"},
        {"insert into vanto_fin.saldo_conta (conta) select 1, 2 from dual", "ORA-00913: too many values"},
        {"update vanto_fin.saldo_conta set (conta, nota) = (select 1 from dual)",
         "ORA-00947: not enough values"},
        {"update vanto_fin.saldo_conta set (conta) = (select 1, 2 from dual)", "ORA-00913: too many values"},
    };
    for (const auto& c : counted)
        expectRefused(c.serverSql, c.error);
}

TEST(PostgresTranslatorTest, ABlockGivesItsStatementsInOrderWithProcedureCallsAsSelects) {
    const QStringList statements =
        translated("BEGIN\n"
                   "  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, TO_DATE('05/03/2024', "
                   "'DD/MM/YYYY'), 77, 'NF-E', '', 'x;y');\n"
                   "  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA;\n"
                   "  vanto.set_nls_parameters();\n"
                   "  delete vanto_fis.inconsistencia_pendente;\n"
                   "END;");
    const QStringList expected = {
        "SELECT \"VANTO_FIS\".\"PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA\"(1, "
        "TO_DATE('05/03/2024', "
        "'DD/MM/YYYY'), 77, 'NF-E', NULL, 'x;y')",
        "SELECT \"VANTO_FIS\".\"PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA\"()",
        "SELECT \"VANTO\".\"SET_NLS_PARAMETERS\"()",
        "DELETE FROM \"VANTO_FIS\".\"INCONSISTENCIA_PENDENTE\"",
    };
    EXPECT_EQ(statements, expected);
}

TEST(PostgresTranslatorTest, RefusesWhatTheServerRefusesWithItsErrors) {
    const struct {
        const char* serverSql;
        const char* error;
    } cases[] = {
        {"select 1 from dual; delete t", "ORA-00911: invalid character"},
        {"select 'abc from dual", "ORA-01756: quoted string not properly terminated"},
        {"select \"abc from dual", "ORA-01740: missing double quote in identifier"},
        {"select 1 /* open", "ORA-01742: comment not properly terminated"},
        {"select \x01 from dual", "ORA-00911: invalid character"},
        {"", "ORA-00900: invalid SQL statement"},
        {"BEGIN x; ", "ORA-06550: line 1, column 1:\nPLS-00103: Encountered the symbol \"end-of-file\""},
        {"set role vanto_user identified", "ORA-01979: missing or invalid password for role"},
        {"set role vanto_user identified by x y", "ORA-00933: SQL command not properly ended"},
        {"set role", "ORA-00905: missing keyword"},
        {"create table vanto.x (a number)", "ORA-01031: insufficient privileges"},
        {"select cast(1 as number(39)) from dual",
         "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
        {"select cast(1 as \"NUMBER\") from dual", "ORA-00907: missing right parenthesis"},
        {"drop table vanto_fis.empresa", "ORA-01031: insufficient privileges"},
        {"set search_path to public", "ORA-01031: insufficient privileges"},
        {"BEGIN delete t; truncate table vanto_fis.empresa; END;", "ORA-01031: insufficient privileges"},
    };
    for (const auto& c : cases)
        expectRefused(c.serverSql, c.error);
}

} // namespace
