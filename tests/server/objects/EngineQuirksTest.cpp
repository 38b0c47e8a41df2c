// Statements a user may type that stray from what the plug-in sends, run as a client sends them on
// each server: each must answer as the server does, never as the engine underneath would.
#include "ServerFixture.h"

#include "TwoAccountsCases.h"
#include "support/QStringPrinter.h"

namespace {

using platform::Variant;

// Why a case runs on the embedded server only: what PostgreSQL does not keep yet.
constexpr const char* kPgDigits =
    "PostgreSQL holds the server's 38 digits; refusing beyond 15 is the embedded server's own limit";

class EngineQuirksTest : public TwoAccountsCases {};

// What the engine keeps of a failed block, looked at on its connection.
class EngineQuirksEmbeddedTest : public ServerFixture {};

// The engine takes a double-quoted name that is no column for a text.
TEST_P(EngineQuirksTest, AQuotedNameIsAlwaysAName) {
    // Each pair is a statement and the text it must give: rows with '|' between columns and ';'
    // between rows, an empty text when no row comes back, or the server's error; cases run in
    // order on the same data, so a change made by an earlier case would show in a later one.
    expectRows({
        {"delete from vanto_fis.conta_contabil where \"DESCRICAOX\" <> 'x'",
         "ORA-00904: \"DESCRICAOX\": invalid identifier"},
        {"select \"RAZAO_SOCAL\" from vanto_fis.empresa", "ORA-00904: \"RAZAO_SOCAL\": invalid identifier"},
        {"update vanto_fis.conta_contabil set descricao = \"X\"", "ORA-00904: \"X\": invalid identifier"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) values (3, \"Caixa\")",
         "ORA-00904: \"Caixa\": invalid identifier"},
        {"select count(*) from vanto_fis.conta_contabil where descricao = \"Caixa\"",
         "ORA-00904: \"Caixa\": invalid identifier"},
        // Nothing above changed a row; a quoted name that is a column still reads it.
        {"select \"DESCRICAO\" from vanto_fis.conta_contabil order by 1", "Bancos;Caixa"},
        {"select c.\"CONTA\" \"Conta\" from vanto_fis.conta_contabil c where \"CODIGO_CONTA_CONTABIL\" = 1",
         "1.1"},
    });
}

// A quoted name is spelt exactly: "descricao" is no name of the column DESCRICAO.
TEST_P(EngineQuirksTest, AQuotedNameKeepsItsCase) {
    // The error repeats the name in the case it was written, so a check that folded it to upper
    // case would fail; an alias given in quotes is matched in its own case both in ORDER BY and
    // from an outer query.
    expectRows({
        {"select \"descricao\" from vanto_fis.conta_contabil",
         "ORA-00904: \"descricao\": invalid identifier"},
        {"delete from vanto_fis.conta_contabil where \"Descricao\" = 'Caixa'",
         "ORA-00904: \"Descricao\": invalid identifier"},
        {"select c.\"conta\" from vanto_fis.conta_contabil c", "ORA-00904"},
        {"select conta from vanto_fis.conta_contabil order by \"descricao\"",
         "ORA-00904: \"descricao\": invalid identifier"},
        {"update vanto_fis.conta_contabil set descricao = 'x' where \"conta\" = '1.1'",
         "ORA-00904: \"conta\": invalid identifier"},
        // Nothing above changed a row; a name the statement spells that way is its own.
        {"select descricao \"descricao\" from vanto_fis.conta_contabil order by \"descricao\"",
         "Bancos;Caixa"},
        {"select \"x\" from (select descricao \"x\" from vanto_fis.conta_contabil) order by \"x\" desc",
         "Caixa;Bancos"},
        {"select conta as \"conta\" from vanto_fis.conta_contabil where codigo_conta_contabil = 2", "1.2"},
    });
}

// "SET (a, b) = (SELECT ...)" converts the query's row to the columns' types as "SET a = x" does.
TEST_P(EngineQuirksTest, UpdateOfAColumnListConvertsByTheColumnsTypes) {
    // Worked through: row 1's conta becomes 1.1 joined with .9, that is 1.1.9, and its description
    // CAIXA; row 2 then reads the description of row 3 - 2 = 1, already CAIXA, and takes
    // codigo_empresa 7, while row 1's stays NULL.
    expectRows({
        {"update vanto_fis.conta_contabil c set (conta, descricao) = "
         "(select c.conta || '.9', upper(c.descricao) from dual) where codigo_conta_contabil = 1",
         ""},
        {"update vanto_fis.conta_contabil c set (descricao) = (select o.descricao from "
         "vanto_fis.conta_contabil o where o.codigo_conta_contabil = 3 - c.codigo_conta_contabil), "
         "codigo_empresa = 7 where codigo_conta_contabil = 2",
         ""},
        {"select conta, descricao, codigo_empresa from vanto_fis.conta_contabil order by 1",
         "1.1.9|CAIXA|NULL;1.2|CAIXA|7"},
    });
    // The session settings are what let the texts '20/11/2099' and '7,5' in the cases below read
    // as a date and as 7.5.
    useNlsParameters();
    // One balance row gives the column-list updates below something to change; the first of them
    // replaces its date.
    run({"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data) values (1, "
         "to_date('15/11/2099'))"});
    // The value stored from '7,5' doubles to 15, so a number was kept and not text; each update
    // refused after the first leaves the row alone, so the last check still sees the date and 7.5
    // set here.
    expectRows({
        {"update vanto_fin.saldo_conta set (data, valor_credito, valor_debito) = "
         "(select '20/11/2099', '7,5', 2 from dual)",
         ""},
        {"select data, valor_credito * 2, valor_debito from vanto_fin.saldo_conta",
         "2099-11-20 00:00:00|15|2"},
        {"select count(*) from vanto_fin.saldo_conta where data = to_date('20/11/2099')", "1"},
        {"update vanto_fin.saldo_conta set (data) = (select '20/13/2099' from dual)",
         "ORA-01843: not a valid month"},
        {"update vanto_fin.saldo_conta set (valor_credito) = (select 'abc' from dual)",
         "ORA-01722: invalid number"},
        {"update vanto_fis.conta_contabil set (descricao) = (select rpad('a', 101, 'a') from dual)",
         "ORA-12899: value too large for column \"VANTO_FIS\".\"CONTA_CONTABIL\".\"DESCRICAO\" (actual: 101, "
         "maximum: 100)"},
        {"update vanto_fis.conta_contabil set (conta, descricao) = (select '1', '2', '3' from dual)",
         "ORA-00913: too many values"},
        {"update vanto_fis.conta_contabil set (conta, descricao) = (select '1' from dual)",
         "ORA-00947: not enough values"},
        {"update vanto_fis.conta_contabil set (conta, descricao) = ('1', '2')",
         "ORA-01767: UPDATE ... SET expression must be a subquery"},
        {"update vanto_fis.conta_contabil set (conta, descricao) (select '1', '2' from dual)",
         "ORA-00927: missing equal sign"},
        // Nothing above changed a row but the first two.
        {"select conta, descricao from vanto_fis.conta_contabil order by 1", "1.1.9|CAIXA;1.2|CAIXA"},
        {"select data, valor_credito from vanto_fin.saldo_conta", "2099-11-20 00:00:00|7.5"},
    });
}

// VALUES and SET convert a value to its column's type; a query's rows are converted the same way.
TEST_P(EngineQuirksTest, InsertFromAQueryConvertsByTheColumnsTypes) {
    // Needed so that the day-first date texts and the comma decimals in the selected rows convert
    // to the columns' types.
    useNlsParameters();
    // Traced: valor_debito sums 0 + 2.25 + 0.75 + 1000.5 + 3 = 1006.5, where 1000.5 is the first
    // row's credit copied by the union's first arm, one day after its date, and the text '3'
    // becomes 3; credits sum to that one 1000.5, and two rows land on 16/11/2099. The refused
    // inserts add nothing, leaving five rows, and 0.5 written to a text column reads ',5' under
    // the session's decimal comma.
    expectRows({
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data, valor_debito, valor_credito) "
         "select 1, '15/11/2099', 0, '1000,5' from dual",
         ""},
        {"select data, valor_credito, valor_credito * 2 from vanto_fin.saldo_conta",
         "2099-11-15 00:00:00|1000.5|2001"},
        // Without a column list the rows go to the table's columns in their order.
        {"insert into vanto_fin.saldo_conta select 1, '16/11/2099', '2,25', 0 from dual", ""},
        {"insert into vanto_fin.saldo_conta values (1, '17/11/2099', '0,75', 0)", ""},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data, valor_debito) "
         "(select 2, data + 1, valor_credito from vanto_fin.saldo_conta where valor_credito > 0 "
         " union all select 2, '01/01/2100', '3' from dual)",
         ""},
        {"select sum(valor_debito), sum(valor_credito), max(data) from vanto_fin.saldo_conta",
         "1006.5|1000.5|2100-01-01 00:00:00"},
        {"select count(*) from vanto_fin.saldo_conta where data = '16/11/2099'", "2"},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data) select 'abc', sysdate from "
         "dual",
         "ORA-01722: invalid number"},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data) select 1, '15/13/2099' from "
         "dual",
         "ORA-01843: not a valid month"},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data) select 1, 5 from dual",
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) select 3, 0.5 from dual",
         ""},
        {"select descricao from vanto_fis.conta_contabil where codigo_conta_contabil = 3", ",5"},
        // Further rows of values are the engine's, and would go in unconverted.
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data) values (1, sysdate), (1, 'x')",
         "ORA-00933: SQL command not properly ended"},
        {"select count(*) from vanto_fin.saldo_conta", "5"},
    });
}

// A VARCHAR2(n) column holds n characters; CAST converts to the type as written, sizes included.
TEST_P(EngineQuirksTest, LengthsAndCastsFollowTheType) {
    // Worked through the casts: 2.7 and -2.5 round half away from zero to 3 and -3; NUMBER(3,1)
    // keeps 1.3; a scale of -2 rounds 1250 to 1300; DECIMAL takes scale 0 and gives 3, while
    // NUMBER and FLOAT keep 2.5. 99.96 at one decimal becomes 100.0, four digits where three are
    // allowed, hence ORA-01438. CHAR(4) pads to four characters, VARCHAR2(4) does not.
    expectRows({
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) values (3, rpad('a', 101, "
         "'a'))",
         "ORA-12899: value too large for column \"VANTO_FIS\".\"CONTA_CONTABIL\".\"DESCRICAO\" (actual: 101, "
         "maximum: 100)"},
        {"insert into vanto_fis.conta_contabil select 3, '1', rpad('a', 4000, 'a'), 1 from dual",
         "ORA-12899: value too large for column \"VANTO_FIS\".\"CONTA_CONTABIL\".\"DESCRICAO\" (actual: "
         "4000, "
         "maximum: 100)"},
        {"update vanto_fis.conta_contabil set conta = rpad('1', 31, '1')",
         "ORA-12899: value too large for column \"VANTO_FIS\".\"CONTA_CONTABIL\".\"CONTA\" (actual: 31, "
         "maximum: "
         "30)"},
        // Characters, not bytes: 100 accented letters fit a VARCHAR2(100).
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) values (3, rpad('ç', 100, "
         "'ç'))",
         ""},
        {"select length(descricao) from vanto_fis.conta_contabil where codigo_conta_contabil = 3", "100"},
        {"select cast(2.7 as integer), cast(-2.5 as int), cast(1.25 as number(3, 1)), cast(1.25 as "
         "number(3)), "
         "cast(1250 as number(4, -2)), cast(2.5 as decimal), cast(2.5 as number), cast(2.5 as float) from "
         "dual",
         "3|-3|1.3|1|1300|3|2.5|2.5"},
        {"select cast(123.4 as number(2)) from dual",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"select cast(99.96 as number(3, 1)) from dual",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"select cast('12345' as varchar2(2)) from dual", "ORA-25137: Data value out of range"},
        {"select cast('ab' as char(4)) || '#', cast('ab' as varchar2(4)) || '#', cast('a' as char) from dual",
         "ab  #|ab#|a"},
        {"select cast(1 as foo) from dual", "ORA-00902: invalid datatype"},
        {"select cast(1 as text) from dual", "ORA-00902: invalid datatype"},
        {"select cast(1 as number(2, 1, 0)) from dual", "ORA-00902: invalid datatype"},
        {"select cast('x' as varchar2) from dual", "ORA-00906: missing left parenthesis"},
        {"select cast(1 as number(39)) from dual",
         "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
        {"select cast('x' as varchar2(4001)) from dual",
         "ORA-00910: specified length too long for its datatype"},
    });
    // A bound text is held to the column's length as well.
    const Binds megabyte{{":descricao", Variant(QString(1 << 20, u'x'))}};
    // 1 << 20 is 1,048,576 characters, and the error must report that full length against the
    // column's 100.
    const QString refused =
        rows("update vanto_fis.conta_contabil set descricao = :descricao where codigo_conta_contabil = 1",
             megabyte);
    EXPECT_EQ(refused, QStringLiteral(
                           "ORA-12899: value too large for column "
                           "\"VANTO_FIS\".\"CONTA_CONTABIL\".\"DESCRICAO\" (actual: 1048576, maximum: 100)"))
        << refused.toStdString();
    // The refused update left row 1 as it was.
    EXPECT_EQ(text("select descricao from vanto_fis.conta_contabil where codigo_conta_contabil = 1"),
              "Caixa");
}

// What only the engine reads is refused, worded as the server words it.
TEST_P(EngineQuirksTest, TheEnginesOwnSyntaxIsRefused) {
    // Each statement uses a form the engine underneath reads (REPLACE, OR REPLACE, LIMIT,
    // RETURNING, ON CONFLICT, brackets, backquotes, ?, %, ==, IS, GLOB, COLLATE, FILTER, EXPLAIN)
    // and must be refused with the server's error instead of running.
    expectRows({
        {"replace into vanto_mat.almoxarifado (codigo_almoxarifado, nome) values (1, 'x')",
         "ORA-00900: invalid SQL statement"},
        {"insert or replace into vanto_fis.conta_contabil (codigo_conta_contabil) values (1)",
         "ORA-00925: missing INTO keyword"},
        {"update or ignore vanto_fis.conta_contabil set descricao = 'x'", "ORA-00903: invalid table name"},
        {"delete from vanto_fis.conta_contabil where 1 = 1 limit 1",
         "ORA-00933: SQL command not properly ended"},
        {"select conta from vanto_fis.conta_contabil order by 1 limit 1 offset 1",
         "ORA-00933: SQL command not properly ended"},
        {"delete vanto_fis.conta_contabil where codigo_conta_contabil = 1 returning conta",
         "ORA-00933: SQL command not properly ended"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil) values (1) on conflict do nothing",
         "ORA-00933: SQL command not properly ended"},
        {"select [conta] from vanto_fis.conta_contabil", "ORA-00911: invalid character"},
        {"select `conta` from vanto_fis.conta_contabil", "ORA-00911: invalid character"},
        {"select conta from vanto_fis.conta_contabil where codigo_conta_contabil = ?",
         "ORA-00911: invalid character"},
        {"select 5 % 2 from dual", "ORA-00911: invalid character"},
        {"select 1 from dual where 1 == 1", "ORA-00936: missing expression"},
        {"select x'41' from dual", "ORA-00933: SQL command not properly ended"},
        {"select conta from vanto_fis.conta_contabil order by descricao collate nocase",
         "ORA-00933: SQL command not properly ended"},
        {"select 1 from dual where 'a' glob 'a'", "ORA-00933: SQL command not properly ended"},
        {"select 1 from dual where dummy is 'X'", "ORA-00908: missing NULL keyword"},
        {"select 1 from dual where dummy is not distinct from 'X'", "ORA-00908: missing NULL keyword"},
        {"select 1 from dual where dummy notnull", "ORA-00933: SQL command not properly ended"},
        {"select 1 from dual where dummy not null", "ORA-00933: SQL command not properly ended"},
        {"select count(*) filter (where 1 = 1) from dual", "ORA-00933: SQL command not properly ended"},
        {"explain select 1 from dual", "ORA-00900: invalid SQL statement"},
        {"with q as (select 1 c from dual) delete from vanto_fis.conta_contabil",
         "ORA-00928: missing SELECT keyword"},
        {"end", "ORA-00900: invalid SQL statement"},
        // Nothing above changed a row; the server's own forms still run.
        {"select count(*) from vanto_fis.conta_contabil where descricao is not null and conta is not null",
         "2"},
        {"with q as (select 1 c from dual) select c from q", "1"},
    });
}

// The server accepts COMMIT and ROLLBACK with or without a transaction open.
TEST_P(EngineQuirksTest, CommitAndRollbackWithoutATransactionSucceed) {
    // Each form must give an empty text, whether or not a transaction is open, the WORK forms
    // included.
    expectRows({{"commit", ""}, {"rollback", ""}, {"commit work", ""}, {"rollback work", ""}});
}

// A rollback ends the transaction the engine had open, and a failed block leaves no savepoint.
TEST_F(EngineQuirksEmbeddedTest, RollbackAndFailedBlocksLeaveNoTransactionOpen) {
    // exec writes straight to the engine's own table, whose name joins schema and table with a
    // double underscore, so this fixture starts with one row.
    exec("insert into VANTO_FIS__CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, DESCRICAO) values (1, 'Caixa')");
    // The second update cannot convert 'abc', so the block fails after its first update has run.
    EXPECT_EQ(rows("begin update vanto_fis.conta_contabil set descricao = 'X'; "
                   "update vanto_fis.conta_contabil set codigo_conta_contabil = 'abc'; end;"),
              "ORA-01722: invalid number");
    // sqlite3_get_autocommit returns nonzero only when no transaction is open on the connection,
    // so a savepoint the block left behind would make it zero.
    EXPECT_TRUE(sqlite3_get_autocommit(db())) << "a failed block left its savepoint open";
    // Opens a transaction on the engine directly, the one the server's ROLLBACK must end.
    exec("BEGIN");
    // ASSERT, since the rollback check below means nothing if this update did not run.
    ASSERT_EQ(rows("update vanto_fis.conta_contabil set descricao = 'X'"), QString());
    EXPECT_EQ(rows("rollback"), "");
    // Autocommit again: the rollback ended the engine's own transaction.
    EXPECT_TRUE(sqlite3_get_autocommit(db()));
    // Both the X set inside that transaction and the X from the failed block are gone.
    EXPECT_EQ(rows("select descricao from vanto_fis.conta_contabil"), "Caixa");
}

// The engine's refusals come worded as the server's, never as an internal error with its words.
TEST_P(EngineQuirksTest, EngineRefusalsAreWordedAsTheServers) {
    // Each refusal is one the engine itself raises (unknown column, value count, unique key, NOT
    // NULL, subquery width, ORDER BY position, window function placement), and the message must
    // carry the server's code and wording, names in upper case as the server writes them.
    expectRows({
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricaox) values (3, 'x')",
         "ORA-00904: \"DESCRICAOX\": invalid identifier"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) values (3, 'x', 'y')",
         "ORA-00913: too many values"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) values (3)",
         "ORA-00947: not enough values"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, conta) values (2, 'x')",
         "ORA-00001: unique constraint (VANTO_FIS.CONTA_CONTABIL.CODIGO_CONTA_CONTABIL) violated"},
        {"insert into vanto_fis.conta_contabil values (3, '1')", "ORA-00947: not enough values"},
        {"update vanto_fis.conta_contabil set codigo_conta_contabil = null",
         "ORA-01400: cannot insert NULL into (\"VANTO_FIS\".\"CONTA_CONTABIL\".\"CODIGO_CONTA_CONTABIL\")"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) select 3, 'x', 'y' from "
         "dual",
         "ORA-00913: too many values"},
        {"insert into vanto_fis.conta_contabil (codigo_conta_contabil, descricao) select 3 from dual",
         "ORA-00947: not enough values"},
        {"select 1 from dual where 1 = (select 1, 2 from dual)", "ORA-00913: too many values"},
        {"select conta from vanto_fis.conta_contabil order by 3",
         "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"select 1 from vanto_fis.conta_contabil where row_number() over () = 1",
         "ORA-30483: window functions are not allowed here"},
    });
}

// Numbers are held to 15 significant digits: what would need more is refused, never printed rounded.
TEST_P(EngineQuirksTest, NumbersBeyondTheDigitsHeldAreRefused) {
    // The third element marks a case that runs on the embedded server only. Worked through:
    // 999999999999999 + 1 is 1000000000000000, one significant digit, so it prints; + 2 gives
    // 1000000000000001, sixteen digits, and is refused, as is 99999999 squared, 9999999800000001.
    // 1e20 + 1 needs 21 digits, while 1e20 * 1e5 has a single significant digit and prints in
    // full.
    expectRows({
        {"select 9223372036854775807 + 1 from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select 1234567890123456 from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select 0.1234567890123456 from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select to_number('12345678901234567') from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select 999999999999999 + 2 from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select 99999999 * 99999999 from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select 1e20 + 1 from dual", "ORA-01426: numeric overflow", kPgDigits},
        {"select sum(x) from (select 999999999999999 x from dual union all select 2 from dual)",
         "ORA-01426: numeric overflow", kPgDigits},
        // Within the digits held, and where trailing zeros make a large number.
        {"select 999999999999998 + 1, 999999999999999 + 1, 1e20 * 1e5, 123456789012345 from dual",
         "999999999999999|1000000000000000|10000000000000000000000000|123456789012345"},
        {"select 0.100000000000000000000, 12345678901234.5 from dual", "0.1|12345678901234.5"},
        {"select sum(x) from (select 999999999999990 x from dual union all select 10 from dual)",
         "1000000000000000"},
    });
}

// Set operators apply in their order, all alike, and a NULL in any arm stands for a value of any kind.
TEST_P(EngineQuirksTest, CompoundQueriesAreReadAsTheServerReadsThem) {
    // The session settings let to_date and the insert read day-first date texts without a format.
    useNlsParameters();
    // Traced: the first query is (NULL union NULL union 1) intersect 1, giving 1; the second ((1
    // union all 2) intersect 2 union all 3) intersect 3, giving 3; the third (1 minus 2) intersect
    // 1, giving 1; in the IN subquery (1 union 2) intersect 2 leaves only 2, so the count is 0.
    // Ascending order puts NULLs last, and the empty text of an arm counts as a NULL; the insert
    // fails on its NULL dates and adds no row.
    expectRows({
        // An INTERSECT after other operators applies to all that stands before it.
        {"select null a from dual union select null from dual union select 1 from dual intersect select 1 "
         "from dual",
         "1"},
        {"select 1 a from dual union all select 2 from dual intersect select 2 from dual union all select 3 "
         "from "
         "dual intersect select 3 from dual order by 1",
         "3"},
        {"select 1 a from dual minus select 2 from dual intersect select 1 from dual", "1"},
        {"select count(*) from dual where 1 in (select 1 from dual union select 2 from dual intersect "
         "select 2 from dual)",
         "0"},
        {"with q as (select 1 c from dual) select c from q union select 2 from dual intersect select 2 from "
         "dual",
         "2"},
        // NULLs in the first arms, then a number, a date, a table's column, a text.
        {"select a from (select null a from dual union all select '' from dual union all select 2 from dual "
         "union all select null from dual) order by 1",
         "2;NULL;NULL;NULL"},
        {"select d, n from (select null d, null n from dual union all select null, null from dual union all "
         "select to_date('31/01/2026'), -1.5 from dual) order by 1",
         "2026-01-31 00:00:00|-1.5;NULL|NULL;NULL|NULL"},
        {"select c from (select null c from dual union all select null from dual union all select "
         "codigo_conta_contabil from vanto_fis.conta_contabil) order by 1",
         "1;2;NULL;NULL"},
        {"select t from (select null t from dual union all select null from dual union all select conta from "
         "vanto_fis.conta_contabil) order by 1",
         "1.1;1.2;NULL;NULL"},
        {"insert into vanto_fin.saldo_conta (sequencial_conta_corrente, data, valor_debito) select 1, null, "
         "null "
         "from dual union all select 2, null, null from dual union all select 3, '02/01/2026', 4 from dual",
         "ORA-01400: cannot insert NULL into (\"VANTO_FIN\".\"SALDO_CONTA\".\"DATA\")"},
    });
}

// Only the TEST_P cases run per server; the TEST_F case above runs on the embedded fixture alone.
INSTANTIATE_ON_BOTH_SERVERS(EngineQuirksTest);

} // namespace
