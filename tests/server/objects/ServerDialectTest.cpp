// Statements of the server's dialect run as a client sends them, on each server, with the rows the
// server answers them with.
#include "ServerFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedTimeZone.h"
#include "support/StatementCases.h"

#include <QDateTime>

namespace {

using platform::Variant;

// Adds addAccount to the statement-case helpers; rows() and the rest come from StatementCasesTest.
class ServerDialectTest : public StatementCasesTest {
protected:
    // Inserts one conta_corrente row with the number and name quoted, as text, and the opening
    // balance unquoted, as a numeric literal: addAccount(1, "0123", "Caixa", "1000") runs values
    // (1, '0123', 'Caixa', 1000). The first arg() fills %1, the second fills %2 to %4; an empty
    // result from rows() means no rows and no error.
    void addAccount(int key, const char* number, const char* name, const char* opening) {
        ASSERT_EQ(rows(QStringLiteral("insert into vanto_fin.conta_corrente (sequencial_conta_corrente, "
                                      "numero_conta, nome, saldo_inicial) values (%1, '%2', '%3', %4)")
                           .arg(key)
                           .arg(QLatin1String(number), QString::fromUtf8(name), QLatin1String(opening))),
                  QString());
    }
};

// Dates with the session's date format.
class DialectDatesTest : public ServerDialectTest {};

TEST_P(ServerDialectTest, TextMeetsNumbersAsNumbersAndTextAsBytes) {
    // Rows are written with "|" between columns, ";" between rows, "" for none and an error's text
    // on failure. Text against a number is read as a number, so 10 > '9' holds; two texts compare
    // by bytes, so '10' > '9' fails ('1' sorts before '9') and 'B' < 'a' holds. '' = '' finds
    // nothing because empty text is null. From 28/02/2024 to 01/03 12:00 is 2.5 days because 2024
    // has 29 February; '2026' - 2000 is 26 and '12' / 4 is 3.
    expectRows({
        {"select 1 x from dual where 1 = '1'", "1"},
        {"select 1 x from dual where '1' = 1", "1"},
        {"select 1 x from dual where 1 = 'abc'", "ORA-01722: invalid number"},
        {"select 1 x from dual where 10 > '9'", "1"},
        {"select 1 x from dual where '10' > '9'", ""},
        {"select 1 x from dual where 5 between '1' and '10'", "1"},
        {"select 1 x from dual where 1 not between '2' and 3", "1"},
        {"select 1 x from dual where 'abc' = 'ABC'", ""},
        {"select 1 x from dual where 'B' < 'a'", "1"},
        {"select 1 x from dual where 'ação' > 'azul'", "1"},
        {"select 1 x from dual where '' = ''", ""},
        // Texts of an inline view, of no known kind, against a literal or a function's: compared by the
        // server's rules, as bytes.
        {"select 1 x from (select 'B' a, 'a' b, 'ab' c, 'abc' d from dual) v "
         " where v.a < 'a' and nvl(v.c, 'x') < v.d and v.d > nvl(v.c, 'x') and v.c <> 'abc' and v.a = 'B'",
         "1"},
        {"select 1 x from (select 'ação' a, 'é' c from dual) v where v.a > 'azul' and nvl(v.c, 'x') > v.a",
         "1"},
        {"select count(*) from (select 'abc' a from dual) v where v.a = 'ABC' or v.a <> 'abc' or v.a > 'abd'",
         "0"},
        {"select to_date('01/01/2024', 'DD/MM/YYYY') + 1 a, to_date('01/01/2024', 'DD/MM/YYYY') - 1 b, "
         "2 + to_date('01/01/2024', 'DD/MM/YYYY') c from dual",
         "2024-01-02 00:00:00|2023-12-31 00:00:00|2024-01-03 00:00:00"},
        {"select to_date('01/03/2024 12:00', 'DD/MM/YYYY HH24:MI') - to_date('28/02/2024', 'DD/MM/YYYY') d "
         "from dual",
         "2.5"},
        // A text worked out is read as a number in arithmetic, on either side.
        {"select to_char(to_date('05/03/2026', 'DD/MM/YYYY'), 'YYYY') - 2000 a, "
         "10 * to_char(to_date('05/03/2026', 'DD/MM/YYYY'), 'MM') b, substr('x12', 2) / 4 c from dual",
         "26|30|3"},
        {"select substr('x1a', 2) + 1 from dual", "ORA-01722: invalid number"},
        {"select 1 x from dual where sysdate = 1",
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"select 1 x from dual where 1 = sysdate",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
    });
}

// The engine's own CAST would read 'abc' as 0, a date as 0 and a date's text as its year.
TEST_P(ServerDialectTest, CastConvertsAsTheServerConverts) {
    // Spaces around a number's text are dropped ('  7 ' plus 1 is 8), an empty text casts to NULL,
    // 0.5 casts to ".5" with no leading zero, and text casts to a date only in the session's
    // default format, so '05-MAR-24' is read while an ISO date fails with ORA-01843. The last
    // three cases give the server's parse errors for malformed CAST syntax.
    expectRows({
        {"select cast('  7 ' as number) + 1 x from dual", "8"},
        {"select cast('1.25' as number(10, 2)), cast(NULL as number), cast('' as number) from dual",
         "1.25|NULL|NULL"},
        {"select cast('abc' as number) from dual", "ORA-01722: invalid number"},
        {"select cast('1e999' as integer) from dual", "ORA-01426: numeric overflow"},
        {"select cast(sysdate as number) from dual",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"select cast(0.5 as varchar2(10)), cast(12 as char(2 char)), cast('' as varchar2(1)) from dual",
         ".5|12|NULL"},
        {"select cast(to_date('05/03/2024 10:20', 'DD/MM/YYYY HH24:MI') as date) from dual",
         "2024-03-05 10:20:00"},
        {"select cast('05-MAR-24' as date) from dual", "2024-03-05 00:00:00"},
        {"select cast('2024-03-05' as date) from dual", "ORA-01843: not a valid month"},
        {"select cast(5 as date) from dual", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"select cast(cast('3' as varchar2(5)) as number) * 2 x from dual", "6"},
        {"select cast(1 as number) from dual where cast('2' as number) > 1", "1"},
        {"select cast(1 number) from dual", "ORA-00905: missing keyword"},
        {"select cast( as number) from dual", "ORA-00936: missing expression"},
        {"select cast(1 as number(1) || 'x') from dual", "ORA-00907: missing right parenthesis"},
    });
}

// The engine's AVG would take any text for 0.
TEST_P(ServerDialectTest, AvgReadsItsValuesAsNumbers) {
    // Of '1', 2, '2' and null, the null is skipped: avg is 5/3, shown as 1.66666666666667, and
    // avg(distinct) is 1.5 because '2' and 2 become the same number. Over a window of one
    // preceding row, the first row averages 1 alone and the second averages 1 and 3, giving "1;2".
    expectRows({
        {"select avg(x), avg(distinct x), avg(all x) from (select '1' x from dual union all select 2 from "
         "dual "
         "union all select '2' from dual union all select null from dual)",
         "1.66666666666667|1.5|1.66666666666667"},
        {"select avg(x) from (select 'abc' x from dual)", "ORA-01722: invalid number"},
        {"select avg(x) from (select '1e999' x from dual)", "ORA-01426: numeric overflow"},
        {"select avg(sysdate) from dual", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"select avg(x) over (order by x rows 1 preceding) from (select 1 x from dual union all select '3' "
         "from dual)",
         "1;2"},
        {"select avg() from dual", "ORA-00936: missing expression"},
    });
}

TEST_P(ServerDialectTest, LikeIsCaseSensitiveAndReadsNumbersAsText) {
    // '_' matches exactly one character, so '_ç%' takes 'ç' as a single character of 'ação'.
    // Numbers become text before matching, 0.5 as '.5'. After an escape character only '%', '_' or
    // the escape itself may follow, so '\b' gives ORA-01424, and an escape of two characters gives
    // ORA-01425. In the C++ source "\\" is one backslash in the statement.
    expectRows({
        {"select 1 x from dual where 'abc' like 'ABC'", ""},
        {"select 1 x from dual where 'abc' like 'a_c'", "1"},
        {"select 1 x from dual where 'abc' not like 'a%'", ""},
        {"select 1 x from dual where 'ação' like '_ç%'", "1"},
        {"select 1 x from dual where 123 like '12%'", "1"},
        {"select 1 x from dual where 0.5 like '.5'", "1"},
        {"select 1 x from dual where 'a%c' like 'a\\%c' escape '\\'", "1"},
        {"select 1 x from dual where 'abc' like 'a\\%c' escape '\\'", ""},
        {"select 1 x from dual where 'abc' like 'a\\bc' escape '\\'",
         "ORA-01424: missing or illegal character following the escape character"},
        {"select 1 x from dual where 'abc' like 'a%' escape 'xy'",
         "ORA-01425: escape character must be character string of length 1"},
        {"select 1 x from dual where null like '%'", ""},
        // Without ESCAPE no character escapes: a backslash is itself.
        {"select 1 x from dual where 'a\\b' like 'a\\b'", "1"},
        {"select 1 x from dual where 'ab' like 'a\\b'", ""},
        {"select 1 x from dual where 'a\\bc' like 'a\\%' escape '#'", "1"},
        {"select 1 x from dual where 'a%' like 'a#%' escape '#' and 'a#' like 'a##' escape '#'", "1"},
        {"select 1 x from dual where '*BDE*USER NAME' like '*BDE*%'", "1"},
        {"select 1 x from dual where 'USER NAME' like '*BDE*%'", ""},
    });
}

TEST_P(ServerDialectTest, NumbersTurnIntoTextWithTheSessionsDecimalCharacterAndNoLeadingZero) {
    // Under the default session settings the decimal character is '.', with no leading zero before
    // it.
    expectRows({
        {"select 'x' || 0.5 a, to_char(0.5) b, to_char(-0.25) c, 'x' || 10 d from dual", "x.5|.5|-.25|x10"},
    });
    // From here the session's parameters make ',' the decimal character: '1,5' equals 1.5 and
    // '1.5' is no longer a number, in IN lists and BETWEEN bounds alike.
    useNlsParameters();
    expectRows({
        {"select 'x' || 0.5 a, to_char(0.5) b, 1.5 || '' c from dual", "x,5|,5|1,5"},
        {"select 1 x from dual where 0.5 like ',5'", "1"},
        {"select 1 x from dual where 1.5 = '1,5'", "1"},
        {"select 1 x from dual where 1.5 = '1.5'", "ORA-01722: invalid number"},
        // So are the bounds of BETWEEN, the value it tests and the texts of an IN list.
        {"select 1 x from dual where 1.5 between '1,25' and '1,75'", "1"},
        {"select 1 x from dual where 2 not between 1 and '1,5'", "1"},
        {"select 1 x from dual where '1,5' between 1 and 2", "1"},
        {"select 1 x from dual where 1.5 in (1, '1,5')", "1"},
        {"select 1 x from dual where 1.5 not in ('1,25', 2) and 1.5 between 1 and 2", "1"},
        {"select 1 x from dual where 1.5 between '1.25' and 2", "ORA-01722: invalid number"},
        {"select 1 x from dual where 'a' in ('a', 'b') and 'b' between 'a' and 'c'", "1"},
    });
}

TEST_P(ServerDialectTest, ColumnsCompareByTheirOwnKind) {
    // Account 1 holds number '0123' and balance 1000, account 2 holds '77' and 20.5; their names
    // differ only in case.
    addAccount(1, "0123", "Caixa", "1000");
    addAccount(2, "77", "caixa", "20.5");
    // numero_conta is a text column: against 123 it is read as a number, so '0123' matches, but
    // against '123' it compares as text and does not. NOT IN with a null in its list is never
    // true. In the inline view x.v has no known kind, so 'Caixa' against 1 is read as a number and
    // fails. Between '100' and 2000 keeps 1000 and drops 20.5.
    expectRows({
        {"select nome from vanto_fin.conta_corrente where numero_conta = 123", "Caixa"},
        {"select nome from vanto_fin.conta_corrente where numero_conta = '123'", ""},
        {"select nome from vanto_fin.conta_corrente where saldo_inicial = '1000'", "Caixa"},
        {"select nome from vanto_fin.conta_corrente where saldo_inicial = 'mil'",
         "ORA-01722: invalid number"},
        {"select nome from vanto_fin.conta_corrente where nome = 'caixa'", "caixa"},
        {"select nome from vanto_fin.conta_corrente where nome like 'C%'", "Caixa"},
        {"select nome from vanto_fin.conta_corrente where saldo_inicial like '20%'", "caixa"},
        {"select nome from vanto_fin.conta_corrente where saldo_inicial in ('20.5', 7)", "caixa"},
        // A text column among numbers compares as a number, as with "=".
        {"select nome from vanto_fin.conta_corrente where numero_conta in (123, 5)", "Caixa"},
        {"select nome from vanto_fin.conta_corrente where numero_conta not in (123, '77')", ""},
        {"select nome from vanto_fin.conta_corrente where numero_conta not in (5, null)", ""},
        {"select x.v from (select nome v from vanto_fin.conta_corrente) x where x.v in ('caixa', 1) order by "
         "1",
         "ORA-01722: invalid number"},
        {"select 1 x from dual where 2 in (1, '2') and 2 not in ('1', 3) and '2' in (2)", "1"},
        {"select nome from vanto_fin.conta_corrente order by nome", "Caixa;caixa"},
        {"select c.nome from vanto_fin.conta_corrente c where c.saldo_inicial between '100' and 2000",
         "Caixa"},
    });
    // The same rules with bound values: a bound text against the numeric balance is read as a
    // number, and a bound 77 matches the text '77'.
    const struct {
        const char* sql;
        Variant value;
        const char* rows;
    } bound[] = {
        {"select nome from vanto_fin.conta_corrente c where c.saldo_inicial > :v", Variant("100"), "Caixa"},
        {"select nome from vanto_fin.conta_corrente c where c.saldo_inicial > :v", Variant("cem"),
         "ORA-01722: invalid number"},
        {"select nome from vanto_fin.conta_corrente where nome = :v", Variant("Caixa"), "Caixa"},
        {"select nome from vanto_fin.conta_corrente where numero_conta = :v", Variant(77), "caixa"},
        {"select nome from vanto_fin.conta_corrente where :v = sequencial_conta_corrente", Variant("2"),
         "caixa"},
    };
    for (const auto& c : bound) {
        SCOPED_TRACE(c.sql);
        // The second argument of rows() maps each placeholder to its bound value.
        EXPECT_EQ(rows(QString::fromUtf8(c.sql), {{":v", c.value}}), QString::fromUtf8(c.rows));
    }
}

TEST_P(DialectDatesTest, OnlyValuesOfTypeDateAreDates) {
    // After this the session's date format reads '05/03/2024' as 5 March 2024, as the cases below
    // show.
    useNlsParameters();
    // Bound as a date value at 14:07:09 UTC, built by the fixture's date().
    const Variant afternoon = date(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    // A date-looking text in the text column caracter stays text: row 1 reads back with length 19
    // and compares as text.
    ASSERT_EQ(rows("insert into vanto.clausula_in (chave, caracter) values (1, '2024-03-05 00:00:00')"), "");
    // Text into the date column data is converted with the session's date format.
    ASSERT_EQ(rows("insert into vanto.clausula_in (chave, data) values (2, '05/03/2024')"), "");
    ASSERT_EQ(rows("insert into vanto.clausula_in (chave, data) values (3, :d)", {{":d", afternoon}}), "");
    // A date into the text column is stored as its text in the session's format, so row 4 reads
    // back as "06/03/2024".
    ASSERT_EQ(rows("insert into vanto.clausula_in (chave, caracter) values (4, to_date('06/03/2024'))"), "");
    // data = '2024-03-05 00:00:00' fails because the text is read with the session's format.
    // Between 5 March and 5 March + 1 takes row 2 at midnight and row 3 at 14:07, giving "2;3".
    // Adding one day to 31/12/9999, or 1e9 days to 2024, leaves the year range and gives
    // ORA-01841.
    expectRows({
        {"select caracter, length(caracter), caracter || '!' from vanto.clausula_in where chave = 1",
         "2024-03-05 00:00:00|19|2024-03-05 00:00:00!"},
        {"select chave from vanto.clausula_in where caracter = '2024-03-05 00:00:00'", "1"},
        {"select caracter from vanto.clausula_in where chave = 4", "06/03/2024"},
        {"select data, to_char(data, 'YYYY-MM-DD HH24:MI:SS'), data || '' from vanto.clausula_in where chave "
         "= 2",
         "2024-03-05 00:00:00|2024-03-05 00:00:00|05/03/2024"},
        {"select chave from vanto.clausula_in where data = '05/03/2024'", "2"},
        {"select chave from vanto.clausula_in where data = '2024-03-05 00:00:00'",
         "ORA-01843: not a valid month"},
        {"select chave from vanto.clausula_in where data between to_date('05/03/2024') and "
         "to_date('05/03/2024') + 1 "
         "order by chave",
         "2;3"},
        {"select max(data), min(data) from vanto.clausula_in", "2024-03-05 14:07:09|2024-03-05 00:00:00"},
        {"select chave from vanto.clausula_in where data is not null order by data desc", "3;2"},
        {"select to_date('01/01/2024') - to_date('31/12/2023') d from dual", "1"},
        {"select to_date('31/12/9999') + 1 d from dual",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"select to_date('01/01/2024') + 1e9 d from dual",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    });
    // The bound date matches row 3 exactly, to the second, and not row 2 at midnight of the same
    // day.
    EXPECT_EQ(rows("select chave from vanto.clausula_in where data = :d", {{":d", afternoon}}), "3");
}

// The engine's query plans: the embedded server's own concern (PostgreSQL plans its own way).
class EmbeddedDialectPlanTest : public ServerFixture {};

// TEST_F rather than TEST_P, so it runs on the embedded server only. Each case expects the plan to
// name an index, so converting a bound value, or the text '1' compared with codigo_empresa, must
// not keep the engine from using it.
TEST_F(EmbeddedDialectPlanTest, ConversionsLeaveTheIndexesOfTheReportStatementsInUse) {
    const struct {
        const char* sql;
        const char* index;
    } cases[] = {
        {"select count(*) from vanto_fin.saldo_conta s where s.data = :data_final",
         "VANTO_FIN__SALDO_CONTA_DATA"},
        {"select count(*) from vanto_fin.titulo_receber t where t.data_emissao between :data_inicial and "
         ":data_final",
         "VANTO_FIN__TITULO_RECEBER_EMISSAO"},
        {"select nome from vanto_fin.conta_corrente c where c.codigo_empresa = :codigo_empresa",
         "VANTO_FIN__CONTA_CORRENTE_EMPRESA"},
        {"select s.valor_debito from vanto_fin.saldo_conta s join vanto_fin.conta_corrente c "
         "on c.sequencial_conta_corrente = s.sequencial_conta_corrente where c.codigo_empresa = 1",
         "VANTO_FIN__SALDO_CONTA_CONTA"},
        {"select r.valor_recebido from vanto_fin.titulo_receber t, vanto_fin.recebimento_titulo r "
         "where r.sequencial_titulo_receber = t.sequencial_titulo_receber and t.codigo_empresa = '1'",
         "VANTO_FIN__RECEBIMENTO_TITULO_TITULO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // GoogleTest evaluates the streamed message only when the check fails, so the second
        // plan() call runs only to print the plan on failure.
        EXPECT_TRUE(plan(QString::fromUtf8(c.sql)).contains(QLatin1String(c.index)))
            << plan(c.sql).toStdString();
    }
}

// kZonesWithoutMidnight gives, per zone, a day whose local midnight did not exist; each loop pass
// runs the same checks under that zone.
TEST_P(DialectDatesTest, DatesAreTheSameInEveryTimeZoneEvenWithoutALocalMidnight) {
    useNlsParameters();
    int key = 0;
    for (const ZoneWithoutMidnight& z : kZonesWithoutMidnight) {
        SCOPED_TRACE(z.zone);
        // The zone holds for this loop pass only.
        const ScopedTimeZone zone(z.zone);
        const QDate day(z.year, z.month, z.day);
        const QString dd = day.toString(QStringLiteral("dd/MM/yyyy"));
        const QString before = day.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        const QString iso = day.toString(Qt::ISODate);
        // For a day D and the day before it B: to_date of D, B 12:00 plus half a day, D 15:00
        // truncated and B plus one day all give D's midnight in ISO form; D - B is exactly 1;
        // to_char gives D back in the session's format.
        EXPECT_EQ(
            rows(QStringLiteral("select to_date('%1') a, to_date('%2 12:00', 'DD/MM/YYYY HH24:MI') + 0.5 b, "
                                "trunc(to_date('%1 15:00', 'DD/MM/YYYY HH24:MI')) c, to_date('%2') + 1 d, "
                                "to_date('%1') - to_date('%2') e, to_char(to_date('%1')) f from dual")
                     .arg(dd, before)),
            QStringLiteral("%1 00:00:00|%1 00:00:00|%1 00:00:00|%1 00:00:00|1|%2").arg(iso, dd));

        // A payment made at the midnight that did not exist locally counts on its day.
        ++key;
        // One database serves every zone, so the counter gives each pass its own title row, worth
        // 100.
        ASSERT_EQ(rows(QStringLiteral("insert into vanto_fin.titulo_pagar (sequencial_titulo_pagar, valor) "
                                      "values (%1, 100)")
                           .arg(key)),
                  "");
        // A payment of 40 bound at D's midnight UTC, the midnight that did not exist locally.
        ASSERT_EQ(rows(QStringLiteral(
                           "insert into vanto_fin.pagamento_titulo (sequencial_pagamento, "
                           "sequencial_titulo_pagar, data_pagamento, valor_pago) values (%1, %1, :d, 40)")
                           .arg(key),
                       {{":d", date(QDateTime(day, QTime(0, 0), Qt::UTC))}}),
                  "");
        // valor_aberto on D leaves 100 - 40 = 60 open, while on the day before the payment is not
        // yet counted and all 100 remain.
        EXPECT_EQ(
            rows(QStringLiteral("select vanto_fin.pkg_titulo_pagar.valor_aberto(%1, to_date('%2')) a, "
                                "vanto_fin.pkg_titulo_pagar.valor_aberto(%1, to_date('%3')) b from dual")
                     .arg(key)
                     .arg(dd, before)),
            "60|100");
    }
}

// Runs every TEST_P of both fixtures once on each server.
INSTANTIATE_ON_BOTH_SERVERS(ServerDialectTest);
INSTANTIATE_ON_BOTH_SERVERS(DialectDatesTest);

} // namespace
