/*
 * Checks the server's finance and stock SQL functions against figures worked out by hand. Fixtures
 * seed rows in SetUp, and each test calls a function through SQL and compares its result with the
 * figure traced in the case's label. ReceivableFunctionsTest and StockFunctionsTest share their
 * seed rows across their tests; tests on the plain FinanceFunctionsTest fixture insert their own
 * rows first. Dates reach the functions as ISO text, through TO_DATE, or as blobs from
 * server::encodeDate. In the cases shown, the time of day never changes which day a movement falls
 * on, and an unknown key or a NULL argument gives SQL NULL rather than 0.
 */
#include "ServerFixture.h"

#include "server/StoredDate.h"

#include <QDate>
#include <utility>
#include <vector>

namespace {

using FinanceFunctionsTest = ServerFixture;

// Receivables whose figures are worked out by hand beside each case. Dates without a time are at
// midnight; a rate is a percentage.
class ReceivableFunctionsTest : public ServerFixture {
protected:
    // Each seeded title isolates one rule. Titles 1, 5, 6, 7, 8 and 11 carry receipts, titles 2
    // and 13 have a settlement date instead, 9 is negative, 10 has no due date, 12 falls due
    // before the end of February, and 3 and 4 have tiny daily rates for the rounding cases.
    void SetUp() override {
        ServerFixture::SetUp();
        // Receipt rows are positional: receipt key, title key, date and amount. Title 6's receipts
        // are listed out of date order (key 4 on 03-14, key 5 on 03-12), so the valuation must
        // order receipts by date rather than by key to give the figures below.
        exec("INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_VENCIMENTO, "
             "TAXA_JUROS_DIA, PERCENTUAL_MULTA, DATA_BAIXA) VALUES "
             "(1, 1000, TO_DATE('2026-03-10'), 0.1, 2, NULL),"
             "(2, 500, TO_DATE('2026-03-10'), 0, 0, TO_DATE('2026-03-12')),"
             "(3, 100, TO_DATE('2026-03-01'), 0.033, 0, NULL),"
             "(4, 100, TO_DATE('2026-03-01'), 0.005, 0, NULL),"
             "(5, 400, TO_DATE('2026-03-10'), 1, 10, NULL),"
             "(6, 1000, TO_DATE('2026-03-10'), 0.1, 2, NULL),"
             "(7, 1000, TO_DATE('2026-03-10'), 1, 10, NULL),"
             "(8, 200, TO_DATE('2026-03-10'), 1, 2, NULL),"
             "(9, -120.5, TO_DATE('2026-03-01'), 1, 2, NULL),"
             "(10, 300, NULL, 1, 2, NULL),"
             "(11, 1000, TO_DATE('2026-03-10'), 0.2, 2, NULL),"
             "(12, 1000, TO_DATE('2026-02-27'), 0.1, 0, NULL),"
             "(13, 50, TO_DATE('2026-03-10'), 0, 0, TO_DATE('2026-03-12 15:00:00'));"
             "INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO VALUES "
             "(1, 1, TO_DATE('2026-03-05'), 300), (2, 1, TO_DATE('2026-03-20 14:30:00'), 200),"
             "(3, 5, TO_DATE('2026-03-08'), 400),"
             "(4, 6, TO_DATE('2026-03-14'), 400), (5, 6, TO_DATE('2026-03-12'), 600),"
             "(6, 7, TO_DATE('2026-03-10 18:00:00'), 600),"
             "(7, 8, TO_DATE('2026-03-05'), 250),"
             "(8, 11, TO_DATE('2026-03-10'), 200), (9, 11, TO_DATE('2026-03-15'), 300),"
             "(10, 11, TO_DATE('2026-03-15'), 100), (11, 11, TO_DATE('2026-03-20'), 100);");
    }
};

// The fine is taken once, on the balance owed when the title turns overdue, and it is not reduced
// by later receipts. Interest accrues per calendar day on the balance owed that day. A receipt
// lowers the interest base only from the following day. Title 1 at 03-25: days 11 to 20 on 700
// give 7.00, days 21 to 25 on 500 give 2.50, and the fine stays at 14, so 500 + 14 + 9.50 =
// 523.50.
TEST_F(ReceivableFunctionsTest, FineAndInterestRunOnTheBalanceStillOwed) {
    expectNumbers({
        {"before the due date and any receipt",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-01 00:00:00')", 1000},
        {"a receipt on the date counts: 1000 - 300",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-05 00:00:00')", 700},
        {"on the due date: not overdue yet",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-10 00:00:00')", 700},
        {"1 day overdue: 700 + fine 2% of 700 + 1 x 0.1% of 700 = 700 + 14 + 0.70",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-11 00:00:00')", 714.70},
        {"the time of the date does not count",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-11 23:59:59')", 714.70},
        {"5 days overdue, the later receipt ignored: 700 + 14 + 5 x 0.70",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-15 00:00:00')", 717.50},
        {"a receipt in the afternoon of the date bore that day's interest: 500 + 14 + 10 x 0.70",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-20 00:00:00')", 521},
        {"the fine once; interest 10 days on 700 then 5 on 500: 500 + 14 + 7 + 2.50",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-25 00:00:00')", 523.50},
        {"a receipt on the due date is in time: 400 + fine 10% of 400 + 2 x 1% of 400",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(7, '2026-03-12 00:00:00')", 448},
        {"received late in part: 400 + fine 20 + (2 days x 1000 + 1 day x 400) x 0.1%",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(6, '2026-03-13 00:00:00')", 422.40},
        {"two receipts on one day after one in time: 400 + fine 2% of 800 + 5 x 0.2% of 800",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(11, '2026-03-15 00:00:00')", 424},
        {"three periods: 300 + 16 + (5 x 800 + 5 x 400 + 5 x 300) x 0.2%",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(11, '2026-03-25 00:00:00')", 331},
        {"calendar days over the end of February: 27/02 to 02/03 is 3 days, 1000 + 3",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(12, '2026-03-02 00:00:00')", 1003},
        {"no due date: never overdue",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(10, '2026-03-31 00:00:00')", 300},
        {"a credit (negative value) bears no charges",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(9, '2026-03-31 00:00:00')", -120.50},
    });
}

// When receipts reach or pass the value, or the settlement date falls on or before the queried
// day, the figure is 0 and never negative: title 8, with 250 received on 200, gives 0, not -50.
// Title 6 owed 1021 on 03-11 yet gives 0 on 03-14, so fine and interest already accrued are not
// kept once the whole value is received.
TEST_F(ReceivableFunctionsTest, TitlesReceivedInFullOrSettledAreWorthNothing) {
    expectNumbers({
        {"received in full before the due date, no settlement date",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(5, '2026-03-31 00:00:00')", 0},
        {"the day before that receipt",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(5, '2026-03-07 00:00:00')", 400},
        {"overdue before any receipt: 1000 + fine 20 + 1 x 1",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(6, '2026-03-11 00:00:00')", 1021},
        {"received in full late, in two parts",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(6, '2026-03-14 00:00:00')", 0},
        {"received more than its value",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(8, '2026-03-31 00:00:00')", 0},
        {"the day before settlement",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(2, '2026-03-11 00:00:00')", 500},
        {"settled on the date",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(2, '2026-03-12 00:00:00')", 0},
        {"settled later in the day of the date",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(13, '2026-03-12 00:00:00')", 0},
        {"open the day before that",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(13, '2026-03-11 00:00:00')", 50},
    });
}

// Rounding is to cents, half away from zero on the exact decimal result. Title 3 at 03-04 accrues
// 3 x 0.033 = 0.099, so 100.099 becomes 100.10. Title 4 sits exactly on the half cent at days 1
// and 3, which is where a binary double could round the wrong way.
TEST_F(ReceivableFunctionsTest, TheFigureIsRoundedToCentsAsTheServerRounds) {
    expectNumbers({
        {"3 x 0.033% of 100 = 0.099: 100.099 up",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(3, '2026-03-04 00:00:00')", 100.10},
        {"1 x 0.005% of 100: 100.005, half away from zero on the decimal figure",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(4, '2026-03-02 00:00:00')", 100.01},
        {"2 x 0.005% of 100: 100.01",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(4, '2026-03-03 00:00:00')", 100.01},
        {"3 x 0.005% of 100: 100.015 up",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(4, '2026-03-04 00:00:00')", 100.02},
    });
}

// std::nullopt marks an expected SQL NULL. A missing title, a NULL date and a NULL key all give
// NULL rather than 0 or an error.
TEST_F(ReceivableFunctionsTest, UnknownTitlesAndNullArgumentsGiveNull) {
    expectNumbers({
        {"unknown title", "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(99, '2026-03-04 00:00:00')",
         std::nullopt},
        {"null date", "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, NULL)", std::nullopt},
        {"null title", "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(NULL, '2026-03-04 00:00:00')",
         std::nullopt},
    });
}

// The date a report passes is read once per run of its statement: a date that changes from row to
// row, or a statement run again with another date, must still give each row its own figure.
TEST_F(ReceivableFunctionsTest, EachRowAndEachRunIsValuedAtItsOwnDate) {
    // The dotted lowercase name must reach the same function as the underscored one. rows joins
    // the column values with semicolons, so the three derived dates must give the first test's
    // figures for title 1 in row order.
    EXPECT_EQ(rows("select vanto_fin.pkg_titulo_receber.valor_atualizado(1, d.x) from "
                   "(select to_date('2026-03-01 00:00:00') x from dual union all "
                   " select to_date('2026-03-15 00:00:00') from dual union all "
                   " select to_date('2026-03-25 00:00:00') from dual) d"),
              "1000;717.5;523.5");

    // One prepared statement is run three times with a new bound date each time. The dates go 11,
    // then 25, then 1 March, so a figure left over from a later date would show up on the earlier
    // one.
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db(), "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, ?1)", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    // Each run pairs a date with the figure already traced for title 1 in the first test.
    const struct {
        QDate date;
        double expected;
    } runs[] = {{QDate(2026, 3, 11), 714.70}, {QDate(2026, 3, 25), 523.50}, {QDate(2026, 3, 1), 1000}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.date.toString(Qt::ISODate).toStdString());
        // The QDate is turned into a date-time and encoded with server::encodeDate, so the
        // function receives a blob here rather than the ISO text used elsewhere.
        const QByteArray stored = server::encodeDate(server::plainDateTime(run.date));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because stored goes out of
        // scope at the end of each iteration while the statement lives on.
        sqlite3_bind_blob(stmt, 1, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_DOUBLE_EQ(sqlite3_column_double(stmt, 0), run.expected);
        // Reset lets the same statement be stepped again; the next iteration's bind replaces the
        // previous date.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

// A statement that values thousands of titles reads the date once and reuses its own statements;
// every figure must be the one the title gets when valued alone.
TEST_F(ReceivableFunctionsTest, ValuingManyTitlesInOneStatementGivesEachTitlesOwnFigure) {
    // Adds titles 1000 to 3999 with values that can be negative, a due date that is NULL when i %
    // 11 is 0, daily rates from 0 to 0.198, a fine of 0 to 2, and a settlement date when i % 13 is
    // 0. Receipts go to multiples of 3 at 10:00 and to multiples of 5 at midnight. Rows keyed
    // 20000 + i point at titles i + 50000, which have no row.
    exec("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
         "INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_VENCIMENTO, "
         "TAXA_JUROS_DIA, PERCENTUAL_MULTA, DATA_BAIXA) "
         "SELECT i, (i % 97) * 10.25 - 40, "
         "       CASE WHEN i % 11 = 0 THEN NULL ELSE ORA_ADD(TO_DATE('2026-03-01'), i % 28) END, "
         "       (i % 7) * 0.033, i % 3, "
         "       CASE WHEN i % 13 = 0 THEN ORA_ADD(TO_DATE('2026-03-01'), i % 27) END FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
         "INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO "
         "SELECT 100 + i, i, ORA_ADD(TO_DATE('2026-03-01 10:00:00'), i % 25), (i % 97) * 3 FROM n "
         " WHERE i % 3 = 0 "
         "UNION ALL SELECT 10000 + i, i, ORA_ADD(TO_DATE('2026-03-01'), i % 17), (i % 89) * 4 FROM n "
         " WHERE i % 5 = 0 "
         "UNION ALL SELECT 20000 + i, i + 50000, TO_DATE('2026-03-01'), 1 FROM n WHERE i % 7 = 0;");

    // Key 99999 has no title, so the batch also has to produce a NULL between valued rows. ORDER
    // BY 1 sorts everything by key.
    sqlite3_stmt* together = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  db(),
                  "SELECT k, VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(k, '2026-03-20 00:00:00') "
                  "FROM (SELECT SEQUENCIAL_TITULO_RECEBER k FROM VANTO_FIN__TITULO_RECEBER "
                  "      UNION ALL SELECT 99999 ORDER BY 1)",
                  -1, &together, nullptr),
              SQLITE_OK);
    // Formats a figure, or NULL, for the failure messages only.
    const auto shown = [](const std::optional<double>& v) {
        return v ? std::to_string(*v) : std::string("NULL");
    };
    // Every figure of the statement first: a title valued alone while the statement is still open
    // could be answered from what the statement read.
    std::vector<std::pair<qint64, std::optional<double>>> inOneStatement;
    // A NULL column is kept as an empty optional, so it compares equal to a NULL returned when the
    // same key is valued alone.
    while (sqlite3_step(together) == SQLITE_ROW) {
        std::optional<double> figure;
        if (sqlite3_column_type(together, 1) != SQLITE_NULL) figure = sqlite3_column_double(together, 1);
        inOneStatement.emplace_back(sqlite3_column_int64(together, 0), figure);
    }
    sqlite3_finalize(together);
    const int titles = int(inOneStatement.size());
    int differences = 0;
    // Each key is valued in its own query, and the result must equal the figure the batch produced
    // for it.
    for (const auto& [key, figure] : inOneStatement) {
        const auto alone =
            number(QStringLiteral(
                       "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(%1, '2026-03-20 00:00:00')")
                       .arg(key));
        // Every mismatch is counted, but the post-increment reports only the first five, while
        // differences is still 0 to 4, so a systematic error stays readable.
        if (figure != alone && differences++ < 5)
            ADD_FAILURE() << "title " << key << ": " << shown(figure) << " in one statement, " << shown(alone)
                          << " alone";
    }
    // 3000 generated titles (1000 to 3999) plus the 13 seeded in SetUp plus the key 99999 row give
    // 3014.
    EXPECT_EQ(titles, 3014);
    EXPECT_EQ(differences, 0);
}

// The open value only subtracts payments up to and including the queried day; no fine or interest
// is added. Title 10 at 04-10 is 800 - 300 - 100 = 400, counting the 09:00 payment. Title 11 has
// no payments and reads 0 from its settlement date onward.
TEST_F(FinanceFunctionsTest, OpenValueOfPayableSubtractsPaymentsUpToTheDate) {
    exec("INSERT INTO VANTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, DATA_BAIXA) VALUES "
         "(10, 800, NULL), (11, 200, TO_DATE('2026-04-08'));"
         "INSERT INTO VANTO_FIN__PAGAMENTO_TITULO VALUES "
         "(1, 10, TO_DATE('2026-04-05'), 300), (2, 10, TO_DATE('2026-04-10 09:00:00'), 100);");
    expectNumbers({
        {"before any payment", "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(10, '2026-04-04 00:00:00')",
         800},
        {"payment on the date counts",
         "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(10, '2026-04-05 00:00:00')", 500},
        {"later payment not yet",
         "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(10, '2026-04-09 00:00:00')", 500},
        {"payment in the morning of the date",
         "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(10, '2026-04-10 00:00:00')", 400},
        {"open the day before settlement",
         "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(11, '2026-04-07 00:00:00')", 200},
        {"settled on the date", "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(11, '2026-04-08 00:00:00')",
         0},
        {"unknown title", "SELECT VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO(12, '2026-04-08 00:00:00')",
         std::nullopt},
    });
}

// The balance before a date is the opening balance plus the credits less the debits of the earlier
// days only. Account 1 at 05-04: 1000 + 500 - 200 + 50 - 30 = 1320. A NULL opening balance counts
// as 0, so account 2 gives -10, and an account with no row gives NULL.
TEST_F(FinanceFunctionsTest, BalanceBeforeDateExcludesTheDaysOwnMovements) {
    exec("INSERT INTO VANTO_FIN__CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NOME, SALDO_INICIAL) VALUES "
         "(1, 'Banco A', 1000), (2, 'Banco B', NULL);"
         "INSERT INTO VANTO_FIN__SALDO_CONTA (SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR_DEBITO, VALOR_CREDITO) "
         "VALUES "
         "(1, TO_DATE('2026-05-01'), 0, 500), (1, TO_DATE('2026-05-02'), 200, 0),"
         "(1, TO_DATE('2026-05-03'), 0, 50), (1, TO_DATE('2026-05-03'), 30, 0),"
         "(2, TO_DATE('2026-05-01'), 10, 0);");
    expectNumbers({
        {"opening balance only", "SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-01 00:00:00')", 1000},
        {"credit of the day before", "SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-02 00:00:00')", 1500},
        {"debit of the day before", "SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-03 00:00:00')", 1300},
        {"time of day ignored", "SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-03 18:00:00')", 1300},
        {"two movements of one day", "SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-04 00:00:00')", 1320},
        {"no opening balance", "SELECT VANTO_FIN__SALDO_ANTERIOR(2, '2026-05-02 00:00:00')", -10},
        {"unknown account", "SELECT VANTO_FIN__SALDO_ANTERIOR(3, '2026-05-02 00:00:00')", std::nullopt},
    });
    // The balance sheet's closing balance: the balance before the day, less its debits, plus its credits.
    EXPECT_EQ(number("SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-03 00:00:00') - SUM(VALOR_DEBITO) + "
                     "SUM(VALOR_CREDITO) "
                     "FROM VANTO_FIN__SALDO_CONTA WHERE SEQUENCIAL_CONTA_CORRENTE = 1 AND DATA = "
                     "TO_DATE('2026-05-03')"),
              number("SELECT VANTO_FIN__SALDO_ANTERIOR(1, '2026-05-04 00:00:00')"));
}

// Material 100 moves through both warehouses of company 1 and the single warehouse of company 2,
// while material 200 enters only company 1's warehouse 1. The labels read 'E' as an entry and 'S'
// as an exit.
class StockFunctionsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // Warehouses 1 and 2 belong to company 1, warehouse 3 to company 2.
        exec("INSERT INTO VANTO_MAT__ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES "
             "(1, 'Central', 1), (2, 'Obra', 1), (3, 'Filial', 2);"
             "INSERT INTO VANTO_MAT__MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO, CODIGO_ALMOXARIFADO, "
             "CODIGO_MATERIAL, "
             "DATA_MOVIMENTO, TIPO_MOVIMENTO, QUANTIDADE, CUSTO_UNITARIO) VALUES "
             "(1, 1, 100, TO_DATE('2026-06-01'), 'E', 10, 5),"
             "(2, 3, 100, TO_DATE('2026-06-02'), 'E', 100, 1),"
             "(3, 2, 100, TO_DATE('2026-06-03'), 'E', 30, 7),"
             "(4, 1, 100, TO_DATE('2026-06-04'), 'S', 4, 9),"
             "(5, 1, 100, TO_DATE('2026-06-05 16:00:00'), 'E', 10, 8),"
             "(6, 1, 200, TO_DATE('2026-06-01'), 'E', 1, 1000);");
    }
};

// The average cost is weighted over every warehouse of the company given. Exits lower the quantity
// on hand but leave the average unchanged. On 06-05, warehouses 1 and 2 hold 36 units at 6.5, and
// the 16:00 entry of 10 at 8 counts for that day, giving (234 + 80) / 46. A company with no
// warehouses, or no entry before the date, gives NULL.
TEST_F(StockFunctionsTest, AverageCostMovesWithTheCompanysStockOnHand) {
    expectNumbers({
        {"no entry yet", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-05-31 00:00:00', 1)", std::nullopt},
        {"one entry", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-01 00:00:00', 1)", 5},
        {"two warehouses, other company left out: (10 x 5 + 30 x 7) / 40",
         "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-03 00:00:00', 1)", 6.5},
        {"an exit leaves the average", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-04 00:00:00', 1)", 6.5},
        {"an entry later that day re-averages the 36 on hand: (36 x 6.5 + 10 x 8) / 46",
         "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-05 00:00:00', 1)", 314.0 / 46},
        {"the other company", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-05 00:00:00', 2)", 1},
        {"material known only elsewhere", "SELECT VANTO_MAT__CUSTO_MEDIO(200, '2026-06-05 00:00:00', 2)",
         std::nullopt},
        {"a company without warehouses", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-05 00:00:00', 3)",
         std::nullopt},
    });
}

// An entry with a NULL or 0 cost adds quantity at the current average. Material 300 holds 40 units
// at 4 before the 40 at 7 arrive, giving (160 + 280) / 80 = 5.5. An entry into stock at or below
// zero replaces the average with its own cost (10, then 16). Movements at the same time apply in
// key order, not insert order (material 500). An earlier time beats a lower key (material 600).
TEST_F(StockFunctionsTest, AverageCostOfEntriesWithoutCostAndOfStockBelowZero) {
    exec("INSERT INTO VANTO_MAT__MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO, CODIGO_ALMOXARIFADO, "
         "CODIGO_MATERIAL, DATA_MOVIMENTO, TIPO_MOVIMENTO, QUANTIDADE, CUSTO_UNITARIO) VALUES "
         "(10, 1, 300, TO_DATE('2026-07-01'), 'E', 10, 4),"
         "(11, 1, 300, TO_DATE('2026-07-02'), 'E', 10, NULL),"
         "(12, 2, 300, TO_DATE('2026-07-03'), 'E', 20, 0),"
         "(13, 1, 300, TO_DATE('2026-07-04'), 'E', 40, 7),"
         "(20, 1, 400, TO_DATE('2026-07-01'), 'S', 5, NULL),"
         "(21, 1, 400, TO_DATE('2026-07-02'), 'E', 3, 10),"
         "(22, 1, 400, TO_DATE('2026-07-03'), 'E', 4, 16),"
         "(23, 2, 400, TO_DATE('2026-07-04'), 'E', 2, 10),"
         "(30, 1, 500, TO_DATE('2026-07-01'), 'E', 10, 2),"
         "(32, 1, 500, TO_DATE('2026-07-02 10:00:00'), 'E', 5, 6),"
         "(31, 1, 500, TO_DATE('2026-07-02 10:00:00'), 'S', 10, NULL),"
         "(40, 1, 600, TO_DATE('2026-07-01'), 'E', 10, 2),"
         "(42, 1, 600, TO_DATE('2026-07-02 10:00:00'), 'E', 10, 8),"
         "(43, 1, 600, TO_DATE('2026-07-02 08:00:00'), 'S', 10, NULL);");
    expectNumbers({
        {"an entry without cost keeps the average",
         "SELECT VANTO_MAT__CUSTO_MEDIO(300, '2026-07-02 00:00:00', 1)", 4},
        {"so does one at cost 0", "SELECT VANTO_MAT__CUSTO_MEDIO(300, '2026-07-03 00:00:00', 1)", 4},
        {"the 40 on hand at 4 re-averaged with 40 at 7",
         "SELECT VANTO_MAT__CUSTO_MEDIO(300, '2026-07-04 00:00:00', 1)", 5.5},
        {"only an exit: no cost", "SELECT VANTO_MAT__CUSTO_MEDIO(400, '2026-07-01 00:00:00', 1)",
         std::nullopt},
        {"an entry into stock below zero sets the average",
         "SELECT VANTO_MAT__CUSTO_MEDIO(400, '2026-07-02 00:00:00', 1)", 10},
        {"so does the next while stock is still below zero (-2)",
         "SELECT VANTO_MAT__CUSTO_MEDIO(400, '2026-07-03 00:00:00', 1)", 16},
        {"above zero again: (2 x 16 + 2 x 10) / 4",
         "SELECT VANTO_MAT__CUSTO_MEDIO(400, '2026-07-04 00:00:00', 1)", 13},
        {"the exit recorded first at the same second empties the stock, then 5 at 6",
         "SELECT VANTO_MAT__CUSTO_MEDIO(500, '2026-07-02 00:00:00', 1)", 6},
        {"the earlier exit empties the stock though recorded later, then 10 at 8",
         "SELECT VANTO_MAT__CUSTO_MEDIO(600, '2026-07-02 00:00:00', 1)", 8},
    });
    // Warehouse stock is not held at zero: the uncosted exit of 5 leaves -5, and the entry of 3
    // brings it to -2.
    expectNumbers({
        {"stock below zero", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(400, 1, '2026-07-01 00:00:00')",
         -5},
        {"still below zero", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(400, 1, '2026-07-02 00:00:00')",
         -2},
    });
}

// Quantity is per warehouse, not per company: entries add and exits subtract, and the whole
// queried day counts. Warehouse 1 goes 10, then 10 - 4 = 6, then 6 + 10 = 16. With no movement yet
// the figure is 0, not NULL.
TEST_F(StockFunctionsTest, QuantityInWarehouseCountsMovementsUpToAndIncludingTheDate) {
    expectNumbers({
        {"before any movement", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(100, 1, '2026-05-31 00:00:00')",
         0},
        {"first entry", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(100, 1, '2026-06-03 00:00:00')", 10},
        {"exit on the date", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(100, 1, '2026-06-04 00:00:00')",
         6},
        {"entry in the afternoon of the date",
         "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(100, 1, '2026-06-05 00:00:00')", 16},
        {"other warehouse", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(100, 2, '2026-06-05 00:00:00')",
         30},
        {"null warehouse", "SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO(100, NULL, '2026-06-05 00:00:00')",
         std::nullopt},
    });
}

// Numeric text is converted for key arguments, so '100' and '1' give warehouse 1's 16. Text that
// is not a number, text that is not a date, and a number passed where a date is expected each
// raise an error carrying an Oracle-style code; a number given as a date is rejected, not
// converted.
TEST_F(StockFunctionsTest, ArgumentsAreReadAsTheServerReadsThem) {
    EXPECT_EQ(number("SELECT VANTO_MAT__ESTOQUE_ATUAL_ALMOXARIFADO('100', '1', '2026-06-05 00:00:00')"),
              16.0);
    EXPECT_TRUE(
        errorOf("SELECT VANTO_MAT__CUSTO_MEDIO('cem', '2026-06-05 00:00:00', 1)").contains("ORA-01722"));
    EXPECT_EQ(errorOf("SELECT VANTO_MAT__CUSTO_MEDIO(100, 'ontem', 1)"),
              "ORA-01858: a non-numeric character was found where a numeric was expected");
    EXPECT_EQ(errorOf("SELECT VANTO_MAT__CUSTO_MEDIO(100, 20260605, 1)"),
              "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
}

} // namespace
