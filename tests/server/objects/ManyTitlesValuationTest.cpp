#include "ServerFixture.h"

#include "server/StoredDate.h"

#include <QDate>
#include <map>

namespace {

const QDate kValuationDay(2026, 3, 20);

// Three thousand receivables and payables of three companies (a few of none) with receipts and
// payments before, on and after the day of valuation, settled and open, overdue and not, so that a
// statement valuing all of them at one date reads each company's in one go after the first few
// lookups.
class ManyTitlesValuationTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        exec("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
             "INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
             "DATA_VENCIMENTO, TAXA_JUROS_DIA, PERCENTUAL_MULTA, DATA_BAIXA) "
             "SELECT i, CASE WHEN i % 37 = 0 THEN NULL ELSE i % 3 + 1 END, "
             "       CASE WHEN i % 31 = 0 THEN NULL ELSE (i % 97) * 10.25 - 40 END, "
             "       CASE WHEN i % 11 = 0 THEN NULL ELSE ORA_ADD(TO_DATE('2026-03-01'), i % 28) END, "
             "       (i % 7) * 0.033, i % 3, "
             "       CASE WHEN i % 13 = 0 THEN ORA_ADD(TO_DATE('2026-03-01 15:00:00'), i % 27) END FROM n;"
             "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
             "INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO "
             "SELECT 100 + i, i, ORA_ADD(TO_DATE('2026-03-01 10:00:00'), i % 25), (i % 97) * 3 FROM n WHERE "
             "i % 3 = 0 "
             "UNION ALL SELECT 10000 + i, i, ORA_ADD(TO_DATE('2026-03-01'), i % 17), (i % 89) * 4 FROM n "
             "WHERE i % 5 = 0 "
             "UNION ALL SELECT 20000 + i, i, ORA_ADD(TO_DATE('2026-03-01'), i % 17), (i % 83) * 0.1 FROM n "
             " WHERE i % 10 = 0;"
             "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
             "INSERT INTO VANTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, "
             "DATA_BAIXA) "
             "SELECT i, CASE WHEN i % 37 = 0 THEN NULL ELSE i % 3 + 1 END, "
             "       CASE WHEN i % 29 = 0 THEN NULL ELSE (i % 89) * 7.35 + 0.01 END, "
             "       CASE WHEN i % 13 = 0 THEN ORA_ADD(TO_DATE('2026-03-05 09:00:00'), i % 30) END FROM n;"
             "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
             "INSERT INTO VANTO_FIN__PAGAMENTO_TITULO "
             "SELECT 100 + i, i, ORA_ADD(TO_DATE('2026-03-01 10:00:00'), i % 25), (i % 61) * 1.1 FROM n "
             "WHERE i % 2 = 0 "
             "UNION ALL SELECT 10000 + i, i, ORA_ADD(TO_DATE('2026-03-01'), i % 19), (i % 7) * 0.01 FROM n "
             " WHERE i % 3 = 0;");
    }

    struct Function {
        const char* name;
        const char* table;
        const char* key;
    };
    static constexpr Function kReceivables{"VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO",
                                           "VANTO_FIN__TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"};
    static constexpr Function kPayables{"VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO", "VANTO_FIN__TITULO_PAGAR",
                                        "SEQUENCIAL_TITULO_PAGAR"};

    using Figures = std::map<double, std::optional<double>>;

    // Every title of the table (or those that meet `condition`) and an unknown key valued in one
    // statement at the day, bound as the reports bind it; `statement` keeps the prepared statement to
    // run it again.
    Figures together(const Function& f, sqlite3_stmt*& statement, QDate day = kValuationDay,
                     const char* condition = "1 = 1") {
        if (!statement) {
            const QByteArray sql = QStringLiteral("SELECT k, %1(k, ?1) FROM (SELECT %3 k FROM %2 WHERE %4 "
                                                  "UNION ALL SELECT 99999 ORDER BY 1)")
                                       .arg(QLatin1String(f.name), QLatin1String(f.table),
                                            QLatin1String(f.key), QLatin1String(condition))
                                       .toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(db(), sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        }
        const QByteArray stored = server::encodeDate(server::plainDateTime(day));
        sqlite3_bind_blob(statement, 1, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
        Figures figures;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::optional<double> figure;
            if (sqlite3_column_type(statement, 1) != SQLITE_NULL) figure = sqlite3_column_double(statement, 1);
            figures[sqlite3_column_double(statement, 0)] = figure;
        }
        sqlite3_reset(statement);
        return figures;
    }

    Figures together(const Function& f, const char* condition = "1 = 1") {
        sqlite3_stmt* statement = nullptr;
        Figures figures = together(f, statement, kValuationDay, condition);
        sqlite3_finalize(statement);
        return figures;
    }

    std::optional<double> alone(const Function& f, double key, QDate day = kValuationDay) {
        return number(QStringLiteral("SELECT %1(%2, '%3 00:00:00')")
                          .arg(QLatin1String(f.name), QString::number(key, 'f', 1), day.toString(Qt::ISODate)));
    }

    // Compares each title's figure in one statement with the one it gets alone; reports the first few.
    void expectEachTitlesOwnFigure(const Function& f, const Figures& figures) {
        const auto shown = [](const std::optional<double>& v) {
            return v ? std::to_string(*v) : std::string("NULL");
        };
        int differences = 0;
        for (const auto& [key, figure] : figures) {
            const auto own = alone(f, key);
            if (figure != own && differences++ < 5)
                ADD_FAILURE() << f.name << " of title " << key << ": " << shown(figure) << " in one statement, "
                              << shown(own) << " alone";
        }
        EXPECT_EQ(differences, 0) << f.name;
    }
};

// However the keys lie (a sequence, far apart, not whole numbers), every title valued in one
// statement gets the figure it gets when valued alone, to the last bit.
TEST_F(ManyTitlesValuationTest, EveryTitleValuedInOneStatementGetsItsOwnFigure) {
    const struct {
        const char* keys;
        const char* extraTitles; // added to both tables
    } cases[] = {
        {"a sequence", nullptr},
        {"one key far from the others", "(1000000000000, 80)"},
        {"a key that is no whole number", "(2500.5, 80)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        if (c.extraTitles) {
            exec(QStringLiteral("INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) "
                                "VALUES %1; INSERT INTO VANTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR) "
                                "VALUES %1;")
                     .arg(QLatin1String(c.extraTitles)));
        }
        for (const Function& f : {kReceivables, kPayables}) {
            const Figures figures = together(f);
            EXPECT_EQ(figures.size(), c.extraTitles ? 3002u : 3001u);
            expectEachTitlesOwnFigure(f, figures);
        }
        if (c.extraTitles) {
            exec("DELETE FROM VANTO_FIN__TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER NOT BETWEEN 1000 AND 3999;"
                 "DELETE FROM VANTO_FIN__TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR NOT BETWEEN 1000 AND 3999;");
        }
    }
}

// A report for one company reads that company's titles, and one for every company on the same
// connection reads the others' beside them: each title gets its own figure either way, and so do
// the titles of no company.
TEST_F(ManyTitlesValuationTest, OneCompanysTitlesAndThenEveryCompanysGetTheirOwnFigures) {
    for (const Function& f : {kReceivables, kPayables}) {
        SCOPED_TRACE(f.name);
        const Figures ofOne = together(f, "CODIGO_EMPRESA = 2");
        EXPECT_EQ(double(ofOne.size()),
                  *number(QStringLiteral("SELECT COUNT(*) + 1 FROM %1 WHERE CODIGO_EMPRESA = 2")
                              .arg(QLatin1String(f.table))));
        expectEachTitlesOwnFigure(f, ofOne);
        const Figures ofEvery = together(f);
        EXPECT_EQ(ofEvery.size(), 3001u);
        expectEachTitlesOwnFigure(f, ofEvery);
    }
}

// Titles of a hundred companies, thirty or so each, valued in one statement: each company's few
// titles are read together once the statement has looked up enough titles in all, and each title
// gets its own figure.
TEST_F(ManyTitlesValuationTest, TheFewTitlesOfEachOfManyCompaniesGetTheirOwnFigures) {
    exec("UPDATE VANTO_FIN__TITULO_RECEBER SET CODIGO_EMPRESA = SEQUENCIAL_TITULO_RECEBER % 100;"
         "UPDATE VANTO_FIN__TITULO_PAGAR SET CODIGO_EMPRESA = SEQUENCIAL_TITULO_PAGAR % 100;");
    for (const Function& f : {kReceivables, kPayables}) {
        SCOPED_TRACE(f.name);
        const Figures figures = together(f);
        EXPECT_EQ(figures.size(), 3001u);
        expectEachTitlesOwnFigure(f, figures);
    }
}

// Nothing read for one run of a statement outlives the data it was read from: a receipt, a payment
// or a settlement written between two runs, by this connection or another, or while another
// statement that read the titles is still open, shows in the next run's figures.
TEST_F(ManyTitlesValuationTest, WritesBetweenRunsShowInTheNextRun) {
    const double receivable = 3998; // open, not yet due, no receipts: 175.25
    const double payable = 3998;    // open, paid only after the day: 602.71
    sqlite3_stmt* receivables = nullptr;
    sqlite3_stmt* payables = nullptr;
    const Figures firstReceivables = together(kReceivables, receivables);
    const Figures firstPayables = together(kPayables, payables);
    ASSERT_TRUE(firstReceivables.at(receivable) && *firstReceivables.at(receivable) > 100);
    ASSERT_TRUE(firstPayables.at(payable) && *firstPayables.at(payable) > 100);

    // This connection.
    exec("INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO VALUES (90001, 3998, TO_DATE('2026-03-19'), 50);"
         "INSERT INTO VANTO_FIN__PAGAMENTO_TITULO VALUES (90001, 3998, TO_DATE('2026-03-19'), 50);");
    const Figures afterOwnWrite = together(kReceivables, receivables);
    EXPECT_LT(*afterOwnWrite.at(receivable), *firstReceivables.at(receivable) - 49);
    EXPECT_EQ(afterOwnWrite.at(receivable), alone(kReceivables, receivable));
    const Figures payablesAfterOwnWrite = together(kPayables, payables);
    EXPECT_EQ(payablesAfterOwnWrite.at(payable), alone(kPayables, payable));
    EXPECT_NEAR(*payablesAfterOwnWrite.at(payable), *firstPayables.at(payable) - 50, 1e-9);

    // Another connection.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &other), SQLITE_OK);
    const QByteArray day = server::encodeDate(server::plainDateTime(QDate(2026, 3, 18)));
    for (const char* sql : {"INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO VALUES (90002, 3998, ?1, 25)",
                            "INSERT INTO VANTO_FIN__PAGAMENTO_TITULO VALUES (90002, 3998, ?1, 25)",
                            "UPDATE VANTO_FIN__TITULO_RECEBER SET DATA_BAIXA = ?1 WHERE SEQUENCIAL_TITULO_RECEBER = 3997",
                            "UPDATE VANTO_FIN__TITULO_PAGAR SET DATA_BAIXA = ?1 WHERE SEQUENCIAL_TITULO_PAGAR = 3997"}) {
        sqlite3_stmt* write = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other, sql, -1, &write, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_bind_blob(write, 1, day.constData(), int(day.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(write), SQLITE_DONE) << sqlite3_errmsg(other);
        sqlite3_finalize(write);
    }
    sqlite3_close(other);
    const Figures afterOtherWrite = together(kReceivables, receivables);
    EXPECT_EQ(afterOtherWrite.at(receivable), alone(kReceivables, receivable));
    EXPECT_LT(*afterOtherWrite.at(receivable), *afterOwnWrite.at(receivable) - 24);
    EXPECT_EQ(afterOtherWrite.at(3997), 0.0);
    const Figures payablesAfterOtherWrite = together(kPayables, payables);
    EXPECT_EQ(payablesAfterOtherWrite.at(payable), alone(kPayables, payable));
    EXPECT_NEAR(*payablesAfterOtherWrite.at(payable), *firstPayables.at(payable) - 75, 1e-9);
    EXPECT_EQ(payablesAfterOtherWrite.at(3997), 0.0);

    // A statement still open on its titles while a receipt is written: a statement that starts
    // after the write sees it, and the open one sees it in the rows it values after the write.
    const QByteArray stored = server::encodeDate(server::plainDateTime(kValuationDay));
    sqlite3_bind_blob(receivables, 1, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
    for (int row = 0; row < 2000; ++row)
        ASSERT_EQ(sqlite3_step(receivables), SQLITE_ROW);
    exec("INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO VALUES (90003, 3998, TO_DATE('2026-03-19'), 10);");
    const Figures startedAfterTheWrite = together(kReceivables);
    EXPECT_EQ(startedAfterTheWrite.at(receivable), alone(kReceivables, receivable));
    EXPECT_LT(*startedAfterTheWrite.at(receivable), *afterOtherWrite.at(receivable) - 9);
    std::optional<double> inTheOpenStatement;
    while (sqlite3_step(receivables) == SQLITE_ROW)
        if (sqlite3_column_double(receivables, 0) == receivable) inTheOpenStatement = sqlite3_column_double(receivables, 1);
    sqlite3_reset(receivables);
    EXPECT_EQ(inTheOpenStatement, alone(kReceivables, receivable));
    EXPECT_LT(*inTheOpenStatement, *afterOtherWrite.at(receivable) - 9);

    sqlite3_finalize(receivables);
    sqlite3_finalize(payables);
}

} // namespace
