/*
 * Table-driven checks of server::translate against the fake catalog: each case gives server SQL
 * and the exact list of SQLite statements expected. The groups cover name casing and mapping,
 * pseudo-columns, operator precedence, null placement in ORDER BY, conversions in comparisons and
 * in writes, statement forms SQLite lacks, anonymous blocks, SET ROLE and the errors the
 * translator raises. expectRewrites turns a thrown ServerError into a failure and moves on; the
 * error test does the reverse.
 */
#include "server/dialect/Translation.h"
#include "FakeCatalog.h"
#include "server/ServerError.h"
#include <gtest/gtest.h>

namespace {

// expected is a list because translate returns a list of statements; every case shown expects one.
struct RewriteCase {
    const char* serverSql;
    QStringList expected;
};

void expectRewrites(const std::vector<RewriteCase>& cases) {
    const FakeCatalog catalog;
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.serverSql);
        try {
            // Decoding as UTF-8 keeps names such as "Código" intact.
            const QStringList actual = server::translate(QString::fromUtf8(c.serverSql), catalog).statements;
            EXPECT_EQ(actual, c.expected) << actual.join(u'\n').toStdString();
        } catch (const server::ServerError& e) {
            // Catching here lets the remaining cases still run.
            ADD_FAILURE() << e.what();
        }
    }
}

// A select-list expression without an alias gets a quoted alias made of its source text,
// upper-cased outside literals and with blanks removed. For example, ''''||x gets "''''||X". A
// bare column needs no alias. The empty literal '' becomes NULL but its alias keeps "''". A
// comparison of columns of unknown kind goes through ORA_CMP(...) = 0.
TEST(Translation, NamesAreUpperCasedUnlessQuoted) {
    expectRewrites({
        {"select 1 x from dual", {"SELECT 1 X FROM DUAL"}},
        {"select codigo \"Código\", t.nome from t", {"SELECT CODIGO \"Código\", T.NOME FROM T"}},
        {"select 'Mixed Case', '' from dual where c = :Chave",
         {"SELECT 'Mixed Case' \"'Mixed Case'\", NULL \"''\" FROM DUAL WHERE ORA_CMP(C,:CHAVE) = 0"}},
        {"select ''''||x from dual", {"SELECT ORA_CONCAT('''',X) \"''''||X\" FROM DUAL"}},
        {"select''from dual", {"SELECT NULL \"''\"FROM DUAL"}},
        {"select a from t /* Clausula WHERE */ where b = ':x'",
         {"SELECT A FROM T WHERE ORA_CMP(B,':x') = 0"}},
    });
}

// schema.object becomes SCHEMA__OBJECT and schema.package.function becomes three parts joined the
// same way. A function named without parentheses gains (). x.y.z stays as written because X is not
// a schema.
TEST(Translation, SchemaQualifiedNamesAreMapped) {
    expectRewrites({
        {"select * from vanto_fin.titulo_receber t", {"SELECT * FROM VANTO_FIN__TITULO_RECEBER T"}},
        {"select VANTO.PKG_VANTO.Get_Empresa EMPRESA from dual",
         {"SELECT VANTO__PKG_VANTO__GET_EMPRESA() EMPRESA FROM DUAL"}},
        {"select vanto_fin.pkg_titulo_receber.valor_atualizado(t.seq,:data_base) from t",
         {"SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(T.SEQ,:DATA_BASE) "
          "\"VANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQ,:DATA_BASE)\" FROM T"}},
        {"select vanto_fin.saldo_anterior from dual",
         {"SELECT VANTO_FIN__SALDO_ANTERIOR() \"VANTO_FIN.SALDO_ANTERIOR\" FROM DUAL"}},
        {"select movimento.ordem, t.*, x.y.z from movimento, t",
         {"SELECT MOVIMENTO.ORDEM, T.*, X.Y.Z FROM MOVIMENTO, T"}},
    });
}

// A schema table without an alias gains AS and its own name, so references like
// EMPRESA.RAZAO_SOCIAL still resolve. Tables that have an alias, such as C or A, get nothing
// added.
TEST(Translation, ASchemasTableWithoutAliasAnswersToItsOwnName) {
    expectRewrites({
        {"select empresa.razao_social from vanto_fis.empresa where empresa.codigo_empresa = 1",
         {"SELECT EMPRESA.RAZAO_SOCIAL FROM VANTO_FIS__EMPRESA AS EMPRESA WHERE "
          "ORA_CMP(EMPRESA.CODIGO_EMPRESA,1) = 0"}},
        {"select 1 from t where not exists (select 1 from vanto.clausula_in c where c.numero = t.x)",
         {"SELECT 1 \"1\" FROM T WHERE NOT EXISTS (SELECT 1 \"1\" FROM VANTO__CLAUSULA_IN C WHERE C.NUMERO = "
          "T.X)"}},
        {"select a.x from vanto_mat.almoxarifado a join vanto.dual on 1 = 1",
         {"SELECT A.X FROM VANTO_MAT__ALMOXARIFADO A JOIN VANTO__DUAL AS DUAL ON 1 = 1"}},
        {"select vanto_fin.saldo_anterior from dual",
         {"SELECT VANTO_FIN__SALDO_ANTERIOR() \"VANTO_FIN.SALDO_ANTERIOR\" FROM DUAL"}},
    });
}

// SYSDATE and USER become calls only when bare. A quoted "USER", a qualified T.USER and an alias
// USER are left alone. An unaliased pseudo-column gets its old name as alias, so the result column
// keeps its name.
TEST(Translation, PseudoColumnsBecomeCalls) {
    expectRewrites({
        {"SELECT SYSDATE \"Data\" FROM DUAL", {"SELECT ORA_SYSDATE() \"Data\" FROM DUAL"}},
        {"select user \"USER\" from dual", {"SELECT ORA_USER() \"USER\" FROM DUAL"}},
        {"select \"USER\", t.user, 1 as user from t", {"SELECT \"USER\", T.USER, 1 AS USER FROM T"}},
        {"select sysdate, user from dual",
         {"SELECT ORA_SYSDATE() \"SYSDATE\", ORA_USER() \"USER\" FROM DUAL"}},
        {"select sysdate - 1 from dual", {"SELECT ORA_SUB(ORA_SYSDATE(),1) \"SYSDATE-1\" FROM DUAL"}},
    });
}

// Tracing a - b * c + d: * binds first, then - and + go left to right, giving
// ORA_ADD(ORA_SUB(A,ORA_MUL(B,C)),D). A minus on a number stays a literal such as -1. BETWEEN on
// unknown kinds becomes two ORA_CMP tests joined by AND.
TEST(Translation, OperatorsFollowTheServersPrecedence) {
    expectRewrites({
        {"select a - b * c + d from t", {"SELECT ORA_ADD(ORA_SUB(A,ORA_MUL(B,C)),D) \"A-B*C+D\" FROM T"}},
        {"select '(' || to_char(c,'00') || ') ' || r from t",
         {"SELECT ORA_CONCAT(ORA_CONCAT(ORA_CONCAT('(',TO_CHAR(C,'00')),') '),R) "
          "\"'('||TO_CHAR(C,'00')||') '||R\" FROM T"}},
        // || binds like + and -, not tighter as in SQLite
        {"select 1 + 2 || 3 from dual", {"SELECT ORA_CONCAT(ORA_ADD(1,2),3) \"1+2||3\" FROM DUAL"}},
        {"select a / b / c, a*(b-c) from t",
         {"SELECT ORA_DIV(ORA_DIV(A,B),C) \"A/B/C\", ORA_MUL(A,(ORA_SUB(B,C))) \"A*(B-C)\" FROM T"}},
        {"select - 1, -(a), a - -1, - -a from t",
         {"SELECT -1 \"-1\", -(A) \"-(A)\", ORA_SUB(A,-1) \"A--1\", - -A \"--A\" FROM T"}},
        {"select count(*), t.* from t where a * 2 > b - 1 and c between d + 1 and e",
         {"SELECT COUNT(*) \"COUNT(*)\", T.* FROM T WHERE ORA_CMP(ORA_MUL(A,2),ORA_SUB(B,1)) > 0 AND "
          "(ORA_CMP(C,ORA_ADD(D,1)) >= 0 AND ORA_CMP(C,E) <= 0)"}},
        {"select case when a = 1 then -1 else b + 1 end || 'x' from t",
         {"SELECT ORA_CONCAT(CASE WHEN ORA_CMP(A,1) = 0 THEN -1 ELSE ORA_ADD(B,1) END,'x') "
          "\"CASEWHENA=1THEN-1ELSEB+1END||'x'\" FROM T"}},
        {"select (select max(a) + 1 from t) * 2 from dual",
         {"SELECT ORA_MUL((SELECT ORA_ADD(MAX(A),1) \"MAX(A)+1\" FROM T),2) \"(SELECTMAX(A)+1FROMT)*2\" FROM "
          "DUAL"}},
        {"select sum(x) over () + 1, nvl(a,0) - nvl(b,0) from t",
         {"SELECT ORA_ADD(SUM(X) OVER (),1) \"SUM(X)OVER()+1\", ORA_SUB(NVL(A,0),NVL(B,0)) "
          "\"NVL(A,0)-NVL(B,0)\" FROM T"}},
    });
}

// A default or ASC key gains NULLS LAST and DESC gains NULLS FIRST. An explicit NULLS clause is
// kept. The rule also reaches subqueries and window ORDER BY, and a trailing FOR UPDATE stays
// after it.
TEST(Translation, OrderByPlacesNullsAsTheServerDoes) {
    expectRewrites({
        {"select a from t order by a, b desc, c asc",
         {"SELECT A FROM T ORDER BY A NULLS LAST, B DESC NULLS FIRST, C ASC NULLS LAST"}},
        {"select a from t order by a desc nulls last, nvl(b, 0)",
         {"SELECT A FROM T ORDER BY A DESC NULLS LAST, NVL(B, 0) NULLS LAST"}},
        {"select * from (select a from t order by a desc) x order by 1",
         {"SELECT * FROM (SELECT A FROM T ORDER BY A DESC NULLS FIRST) X ORDER BY 1 NULLS LAST"}},
        {"select sum(a) over (partition by b order by c desc) from t",
         {"SELECT SUM(A) OVER (PARTITION BY B ORDER BY C DESC NULLS FIRST) "
          "\"SUM(A)OVER(PARTITIONBYBORDERBYCDESC)\" FROM T"}},
        {"select a from t order by a for update", {"SELECT A FROM T ORDER BY A NULLS LAST FOR UPDATE"}},
    });
}

// Against a column of known kind, the other side is wrapped in ORA_AS_NUMBER or ORA_AS_DATE unless
// it is a literal of that kind, so numero = 1 stays plain. A text column against a number goes
// through ORA_CMP. With no known column, 'a' = 'a' stays plain while 1 = '1' uses ORA_CMP. IN and
// ANY over a subquery are left untouched.
TEST(Translation, ComparisonsConvertTheSideThatIsNotAColumnOfKnownKind) {
    expectRewrites({
        {"select 1 x from vanto.clausula_in c where c.numero = :n",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE C.NUMERO = ORA_AS_NUMBER(:N)"}},
        {"select 1 x from vanto.clausula_in c where :d <= c.data",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE ORA_AS_DATE(:D) <= C.DATA"}},
        {"select 1 x from vanto.clausula_in where numero = 1 and caracter = 'a' and data is null",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN AS CLAUSULA_IN WHERE NUMERO = 1 AND CARACTER = 'a' AND DATA IS "
          "NULL"}},
        {"select 1 x from vanto.clausula_in c where c.caracter = 1",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE ORA_CMP(C.CARACTER,1) = 0"}},
        {"select 1 x from vanto.clausula_in c where c.numero = c.caracter",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE C.NUMERO = ORA_AS_NUMBER(C.CARACTER)"}},
        {"select 1 x from vanto.clausula_in c where c.numero not in (1, '2', :x)",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE C.NUMERO NOT IN (1, ORA_AS_NUMBER('2'), "
          "ORA_AS_NUMBER(:X))"}},
        {"select 1 x from vanto.clausula_in c where c.data not between :a and sysdate",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE C.DATA NOT BETWEEN ORA_AS_DATE(:A) AND "
          "ORA_AS_DATE(ORA_SYSDATE())"}},
        {"select 1 x from dual where 1 = '1' or 'a' = 'a' or x = null",
         {"SELECT 1 X FROM DUAL WHERE ORA_CMP(1,'1') = 0 OR 'a' = 'a' OR X = NULL"}},
        {"select 1 x from dual where 1 not between 0 and '2'",
         {"SELECT 1 X FROM DUAL WHERE NOT (ORA_CMP(1,0) >= 0 AND ORA_CMP(1,'2') <= 0)"}},
        {"select 1 x from vanto.clausula_in c where c.numero in (select 1 y from dual)",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE C.NUMERO IN (SELECT 1 Y FROM DUAL)"}},
        {"select 1 x from vanto.clausula_in c where c.numero = any (select 1 y from dual)",
         {"SELECT 1 X FROM VANTO__CLAUSULA_IN C WHERE C.NUMERO = ANY (SELECT 1 Y FROM DUAL)"}},
    });
}

// DELETE without FROM gains it, a trailing semicolon is dropped, and MINUS becomes EXCEPT.
TEST(Translation, StatementFormsSQLiteLacks) {
    expectRewrites({
        {"DELETE VANTO.CLAUSULA_IN WHERE CHAVE = :Chave",
         {"DELETE FROM VANTO__CLAUSULA_IN WHERE CHAVE = ORA_AS_NUMBER(:CHAVE)"}},
        {"delete from t where a = 1;", {"DELETE FROM T WHERE ORA_CMP(A,1) = 0"}},
        {"select a from t minus select a from u", {"SELECT A FROM T EXCEPT SELECT A FROM U"}},
    });
}

// Unlike comparisons, a value written to a known-kind column is always wrapped, so 1 becomes
// ORA_AS_NUMBER(1) and '' becomes ORA_AS_TEXT(NULL). An INSERT without a column list and the Blob
// column LOGOTIPO get no conversion. INSERT ... SELECT is routed through ORA_INSERTED_ROWS with
// columns C1, C2 and so on, so each selected value can be converted.
TEST(Translation, ValuesWrittenToColumnsTakeTheColumnsType) {
    expectRewrites({
        {"INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
         {"INSERT INTO VANTO__CLAUSULA_IN (CHAVE, NUMERO) VALUES (ORA_AS_NUMBER(:CHAVE), "
          "ORA_AS_NUMBER(:DADOS))"}},
        {"insert into vanto.clausula_in (chave, data, caracter) values (1, :d + 1, '')",
         {"INSERT INTO VANTO__CLAUSULA_IN (CHAVE, DATA, CARACTER) VALUES (ORA_AS_NUMBER(1), "
          "ORA_AS_DATE(ORA_ADD(:D,1)), "
          "ORA_AS_TEXT(NULL))"}},
        {"insert into t (\"Nome\", x) values ('a', 'b')",
         {"INSERT INTO T (\"Nome\", X) VALUES (ORA_AS_TEXT('a'), 'b')"}},
        {"insert into vanto.clausula_in values (1, 2, null, null)",
         {"INSERT INTO VANTO__CLAUSULA_IN VALUES (1, 2, NULL, NULL)"}},
        {"insert into vanto.clausula_in (chave) select 1 + 1 from dual",
         {"INSERT INTO VANTO__CLAUSULA_IN (CHAVE) WITH ORA_INSERTED_ROWS(C1) AS (SELECT ORA_ADD(1,1) \"1+1\" "
          "FROM "
          "DUAL) SELECT ORA_AS_NUMBER(C1) FROM ORA_INSERTED_ROWS"}},
        {"update vanto.clausula_in c set c.numero = '1,5', data = sysdate where chave = 1",
         {"UPDATE VANTO__CLAUSULA_IN AS C SET C.NUMERO = ORA_AS_NUMBER('1,5'), DATA = "
          "ORA_AS_DATE(ORA_SYSDATE()) WHERE CHAVE = 1"}},
        {"update vanto_fis.empresa set logotipo = :img", {"UPDATE VANTO_FIS__EMPRESA SET LOGOTIPO = :IMG"}},
    });
}

// A block runs as one statement of the block runner, which is handed its statements and each of its
// binds once, by name.
TEST(Translation, AnonymousBlocksRunAsOneStatement) {
    // The first argument is the statement count, followed by each translated statement as a
    // literal with its quotes doubled ('a;b' becomes ''a;b''). Then come name and value pairs for
    // each distinct bind in order of first use: :k and :K are the same bind, listed once before
    // :NOME. A semicolon inside a literal does not end a statement.
    expectRewrites({
        {"BEGIN VANTO.SET_NLS_PARAMETERS; END;",
         {"SELECT ORA_RUN_BLOCK(1, 'SELECT VANTO__SET_NLS_PARAMETERS()')"}},
        {"begin vanto.pkg_vanto.set_empresa(:empresa); end",
         {"SELECT ORA_RUN_BLOCK(1, 'SELECT VANTO__PKG_VANTO__SET_EMPRESA(:EMPRESA)', ':EMPRESA', :EMPRESA)"}},
        {"BEGIN DELETE vanto.clausula_in WHERE chave = :k; x.proc('a;b', :Nome); "
         "UPDATE t SET a = CASE WHEN b = :K THEN 2 END; END;",
         {"SELECT ORA_RUN_BLOCK(3, 'DELETE FROM VANTO__CLAUSULA_IN WHERE CHAVE = ORA_AS_NUMBER(:K)', 'SELECT "
          "X.PROC(''a;b'', "
          ":NOME)', 'UPDATE T SET A = CASE WHEN ORA_CMP(B,:K) = 0 THEN 2 END', ':K', :K, ':NOME', :NOME)"}},
    });
}

// Name and password become string literals. An unquoted password is upper-cased, while a quoted
// one keeps its case. A quote inside it is doubled, so the text stays a single literal. NONE
// passes NULL for both.
TEST(Translation, SetRoleQuotesTheNameAndPasswordAsLiterals) {
    expectRewrites({
        {"SET ROLE VANTO_USER IDENTIFIED BY abc123", {"SELECT ORA_SET_ROLE('VANTO_USER', 'ABC123')"}},
        {"set role vanto_user identified by \"Abc123\"", {"SELECT ORA_SET_ROLE('VANTO_USER', 'Abc123')"}},
        {"SET ROLE VANTO_USER IDENTIFIED BY \"x'); DROP TABLE t; --\"",
         {"SELECT ORA_SET_ROLE('VANTO_USER', 'x''); DROP TABLE t; --')"}},
        {"SET ROLE NONE", {"SELECT ORA_SET_ROLE(NULL, NULL)"}},
    });
}

TEST(Translation, ErrorsTheRewriterDetects) {
    const struct {
        const char* serverSql;
        const char* error;
    } cases[] = {
        {"select (1 + 2 from dual", "ORA-00907: missing right parenthesis"},
        {"select 1 + 2) from dual", "ORA-00907: missing right parenthesis"},
        {"select max(a from t", "ORA-00907: missing right parenthesis"},
        {"select 1 + from dual", "ORA-00936: missing expression"},
        {"select a || from t", "ORA-00936: missing expression"},
        {"select a from t order by", "ORA-00936: missing expression"},
        {"select case when a then 1 from t", "ORA-00905: missing keyword"},
        {"select 1 from dual; drop table t", "ORA-00911: invalid character"},
        {"BEGIN VANTO.SET_NLS_PARAMETERS;",
         "ORA-06550: line 1, column 1:\nPLS-00103: Encountered the symbol \"end-of-file\""},
        {"BEGIN a; END; select 1 from dual",
         "ORA-06550: line 1, column 1:\nPLS-00103: Encountered the symbol \"SELECT\""},
        {"BEGIN a;; END;", "ORA-06550: line 1, column 1:\nPLS-00103: Encountered the symbol \";\""},
        {"SET ROLE VANTO_USER IDENTIFIED BY", "ORA-01979: missing or invalid password for role"},
        {"SET ROLE VANTO_USER IDENTIFIED BY a b", "ORA-00933: SQL command not properly ended"},
        {"select 'open from dual", "ORA-01756: quoted string not properly terminated"},
    };
    const FakeCatalog catalog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverSql);
        try {
            const server::Translation translation = server::translate(c.serverSql, catalog);
            // Reached only when translate returned; the message shows what it produced.
            ADD_FAILURE() << "no error: " << translation.statements.join(" | ").toStdString();
        } catch (const server::ServerError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
    }
}

} // namespace
