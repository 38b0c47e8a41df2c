// What makes up each figure of the balance sheet: the detail statements on the embedded server,
// checked against the chain's own lines and against figures worked out by hand.
#include "BalanceSheetFixture.h"

#include "reports/balance_sheet/BalanceSheetDetails.h"

#include <algorithm>
#include <map>
#include <tuple>

using platform::Variant;
using platform::db::Query;
using reports::balance_sheet::BalanceSheetLine;
using reports::balance_sheet::BalanceSheetParameters;
using reports::balance_sheet::BalanceSheetSection;
using Lines = std::vector<std::string>;

namespace {

// A null cell, written as "null" by line(), for cells expected to be empty.
const QVariant null;

// Runs once per server (see the instantiation at the end); the fixture supplies the relatorio,
// estoque and passivo queries and the ledger helpers used here.
class BalanceSheetDetailsTest : public BalanceSheetOnBothServers {
protected:
    // Every line of the three open chain statements.
    std::vector<BalanceSheetLine> chainLines() {
        // Lines come in the order relatorio, estoque, passivo, which is the order the last test's
        // expected list follows.
        std::vector<BalanceSheetLine> result;
        // Walks the query from first to eof, turns each row into a line with the given function,
        // then rewinds so the next reader starts at the first row.
        const auto collect = [&result](Query& query, BalanceSheetLine (*lineOf)(const Query&)) {
            for (query.first(); !query.eof(); query.next())
                result.push_back(lineOf(query));
            query.first();
        };
        collect(relatorio, reports::balance_sheet::relatorioLine);
        collect(estoque, reports::balance_sheet::estoqueLine);
        collect(passivo, reports::balance_sheet::passivoLine);
        return result;
    }

    // The line's details, opened.
    std::unique_ptr<Query> details(const BalanceSheetLine& line, const BalanceSheetParameters& parameters) {
        // The caller owns the returned query, which is already open on the line's detail rows.
        auto query = std::make_unique<Query>();
        reports::balance_sheet::prepareLineDetails(*query, line, parameters);
        query->open();
        return query;
    }

    // Adds the column over every row and rewinds; a query with no rows sums to 0.
    static double sum(Query& query, const QString& column = QStringLiteral("VALOR")) {
        double total = 0;
        for (query.first(); !query.eof(); query.next())
            total += query.fieldByName(column).asFloat();
        query.first();
        return total;
    }

    // Float cells are formatted as numbers, other types as strings and nulls as "null", so the
    // result compares directly with vectors built by line().
    static std::vector<std::string> column(Query& query, const QString& name) {
        std::vector<std::string> values;
        for (query.first(); !query.eof(); query.next()) {
            const platform::db::Field& field = query.fieldByName(name);
            values.push_back(
                line({field.isNull()                                       ? null
                      : field.dataType() == platform::db::FieldType::Float ? QVariant(field.asFloat())
                                                                           : QVariant(field.asString())}));
        }
        query.first();
        return values;
    }

    // Every line's details add up to its figure to the cent (and, the cents being exact, to far less).
    void expectEveryLineAddsUp(const BalanceSheetParameters& parameters) {
        // Requires at least three lines so that an empty or truncated chain cannot pass the loop
        // vacuously.
        const std::vector<BalanceSheetLine> all = chainLines();
        ASSERT_GE(all.size(), 3u);
        for (const BalanceSheetLine& l : all) {
            SCOPED_TRACE(testing::Message()
                         << "section " << int(l.section) << " conta " << l.conta.toStdString() << " "
                         << l.descricaoConta.toStdString());
            auto rows = details(l, parameters);
            // Detail rows are rounded so they close exactly on the line's figure, hence a
            // tolerance far below a cent.
            EXPECT_NEAR(sum(*rows), l.valor, 1e-6);
        }
    }

    // The ledger of the chain's tests in small: every kind of line, with a payable split over
    // accounts in sevenths.
    void addLedger() {
        addReceivable({.id = 1, .valor = 1000});
        addReceivable({.id = 2, .origem = "O", .valor = -120.5});
        addReceivable({.id = 3, .valor = 0});
        addReceivable({.id = 4, .valor = 70, .empresaLocal = 2});
        addBankAccount({.id = 1,
                        .numero = "45871",
                        .digito = Variant("3"),
                        .nome = "Banco do Brasil",
                        .saldoInicial = 1000});
        // Arguments are account, day, debit and credit: 1000 + 500 - 200 = 1300 before the
        // period's last day, two movements on that day, and one after the period.
        addBankMovement(1, day(10, 2), 200, 500);
        addBankMovement(1, day(31, 3), 50, 20);
        addBankMovement(1, day(31, 3), 5, 0);
        addBankMovement(1, day(1, 4), 0, 999);
        addBankAccount({.id = 2, .numero = "2201", .nome = "Caixa"});
        addWarehouse(1, 1);
        addWarehouse(2, 1);
        addMaterial(1);
        addProduct(1, 1);
        addProduct(2, 1);
        // Material 1 in warehouse 1 ends at 10 + 5 - 3 = 12; material 2 at 3 + 4 - 2 = 5 in
        // warehouse 1 and 7 in warehouse 2.
        addStockMovement(1, 1, day(1, 2), 10, 2.50);
        addStockMovement(1, 1, day(15, 3), 5, 4.00);
        addStockMovement(1, 1, day(20, 3), -3);
        addMaterial(2);
        addStockMovement(1, 2, day(1, 3), 3, 1.0);
        addStockMovement(1, 2, day(2, 3), 4, 2.0);
        addStockMovement(1, 2, day(3, 3), -2);
        addStockMovement(2, 2, day(3, 3), 7, 1.0);
        // Both warehouses are listed, so both appear in the stock details.
        listWarehouse(1);
        listWarehouse(2);

        addAccount(1, "2.1.1", "Empréstimos");
        addAccount(2, "2.1.2", "Fornecedores");
        addAccount(3, "1.1.1", "Adiantamentos");
        // Commitments are given a type and an account: type P on accounts 1 and 2, type A on
        // account 3, and type P, type A and no type each with a null account somewhere.
        addCommitment(10, "P", Variant(1));
        addCommitment(11, "P", Variant(1));
        addCommitment(12, "P", Variant(2));
        addCommitment(13, "A", Variant(3));
        addCommitment(14, "P", Variant::null());
        addCommitment(15, "P", Variant::null());
        addCommitment(16, Variant::null(), Variant(2));
        addCommitment(17, "A", Variant::null());
        // Other assets: 200 on Adiantamentos, 400 without an account; the negative one is left out.
        for (const auto& [id, valor, empenho] :
             {std::tuple{20, 200.0, 13}, {21, 400.0, 17}, {22, -50.0, 13}}) {
            Receivable r{.id = id, .origem = "D", .valor = valor};
            r.empenho = Variant(empenho);
            addReceivable(r);
        }
        // The sevenths of the chain's test: 300 over seven allocations without amounts.
        addPayable({.id = 1, .origem = "D", .valor = 300});
        // Allocation ids run on from one payable to the next, so each stays unique.
        int allocation = 0;
        // The expectations below put two of these sevenths on 2.1.1 (commitments 10 and 11), one
        // on 2.1.2 (12) and two on the line without an account (14 and 15).
        for (const int empenho : {10, 11, 12, 13, 14, 15, 16})
            addAllocation(++allocation, 1, empenho);
        addPayable({.id = 2, .origem = "D", .valor = 50});
        addAllocation(++allocation, 2, 10);
        addPayable({.id = 3, .origem = "T", .valor = 7});
        // Payable 3's allocation on 12 has an explicit 0 amount, while the one on 16 has none; the
        // test below expects 3.5 on 2.1.2.
        addAllocation(++allocation, 3, 12, Variant(0));
        addAllocation(++allocation, 3, 16);
        // The payables line: each once, whatever its allocations.
        addPayable({.id = 4, .origem = "M", .valor = 500});
        addAllocation(++allocation, 4, 10);
        addAllocation(++allocation, 4, 12);
        addPayable({.id = 5, .origem = "O", .valor = 70.25});
    }
};

TEST_P(BalanceSheetDetailsTest, EveryLineOfTheChainAddsUpToItsFigure) {
    addLedger();
    // Company and local company combinations, including zeros and a local company with only one
    // receivable.
    for (const auto& parameters : {march(1, 1), march(0, 0), march(1, 2), march(2, 0)}) {
        SCOPED_TRACE(testing::Message()
                     << "empresa " << parameters.company << " local " << parameters.localCompany);
        run(parameters);
        expectEveryLineAddsUp(parameters);
    }
    // A base date before the end of the period.
    BalanceSheetParameters early = march(1, 1);
    // With the base date inside the period, each line's details must still add up to its figure.
    early.baseDate = days(15, 3);
    run(early);
    expectEveryLineAddsUp(early);
}

TEST_P(BalanceSheetDetailsTest, TheSeventhsOfASplitPayableAddUpToEachRoundedLine) {
    addLedger();
    run(march(1, 1));
    // The chain rounds each line once: 135.71, 46.36 and 85.71.
    struct Expected {
        const char* conta;
        const char* descricao;
        Lines rows; // SEQUENCIAL_TITULO_PAGAR | VALOR_ABERTO | PARTE_EXATA | VALOR
    };
    const Expected expected[] = {
        {"2.1.1", "Empréstimos", {line({1, 300, 600.0 / 7, 85.71}), line({2, 50, 50, 50})}},
        {"2.1.2", "Fornecedores", {line({1, 300, 300.0 / 7, 42.86}), line({3, 7, 3.5, 3.5})}},
        {nullptr, nullptr, {line({1, 300, 600.0 / 7, 85.71})}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.conta ? e.conta : "no account");
        // The line is built with a zero figure, so which rows come back depends only on its
        // section, account and description.
        BalanceSheetLine l{BalanceSheetSection::Passivo, e.conta ? QString::fromUtf8(e.conta) : QString(),
                           e.descricao ? QString::fromUtf8(e.descricao) : QString(), 0};
        auto rows = details(l, march(1, 1));
        Lines actual;
        for (rows->first(); !rows->eof(); rows->next()) {
            actual.push_back(
                line({rows->fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat(),
                      rows->fieldByName("VALOR_ABERTO").asFloat(), rows->fieldByName("PARTE_EXATA").asFloat(),
                      rows->fieldByName("VALOR").asFloat()}));
            // The line's key on every row.
            EXPECT_EQ(rows->fieldByName("ORDEM").asInteger(), 1);
            // CONTA is null exactly on the line without an account.
            EXPECT_EQ(rows->fieldByName("CONTA").isNull(), e.conta == nullptr);
        }
        EXPECT_EQ(actual, e.rows);
    }
}

TEST_P(BalanceSheetDetailsTest, RoundedSharesThatMissTheLinesFigureTakeTheRemainderInTitleOrder) {
    addAccount(1, "2.1", "Fornecedores");
    addCommitment(10, "P", Variant(1));
    addCommitment(11, "R", Variant(1));
    // Three titles of 1.00, each a third on the liability: the line is round(1.00) = 1.00, while
    // each third rounds to 0.33. The running total rounds to 0.33, 0.67, then closes on 1.00.
    for (int id = 1; id <= 3; ++id) {
        addPayable({.id = id, .origem = "D", .valor = 1});
        addAllocation(2 * id - 1, id, 10, Variant(1));
        addAllocation(2 * id, id, 11, Variant(2));
    }
    // Two thirds of 0.01 each: 0.00667 twice make 0.01333, rounded 0.01.
    for (int id = 4; id <= 5; ++id) {
        addPayable({.id = id, .origem = "T", .valor = 0.01});
        addAllocation(2 * id - 1, id, 10, Variant(2));
        addAllocation(2 * id, id, 11, Variant(1));
    }
    run(march(1, 1));
    EXPECT_EQ(lines(passivo)[1], line({null, "Fornecedores", 1.01, 1, 1.01, -1.01, 1.01, "2.1"}));
    auto rows = details({BalanceSheetSection::Passivo, "2.1", "Fornecedores", 1.01}, march(1, 1));
    // Each row's value is the rounded running total minus the previous one: 0.33, 0.67 - 0.33,
    // 1.00 - 0.67, 1.01 - 1.00 and 1.01 - 1.01.
    EXPECT_EQ(column(*rows, "VALOR"),
              (Lines{line({0.33}), line({0.34}), line({0.33}), line({0.01}), line({0})}));
    EXPECT_EQ(column(*rows, "SEQUENCIAL_TITULO_PAGAR"),
              (Lines{line({1}), line({2}), line({3}), line({4}), line({5})}));
    EXPECT_NEAR(sum(*rows), 1.01, 1e-9);
}

TEST_P(BalanceSheetDetailsTest, ABankLineListsTheBalanceBeforeTheEndDateAndThatDaysMovements) {
    addLedger();
    run(march(0, 7));
    // Company 0 with local company 7, a combination that owns no titles, so only the bank lines
    // matter here.
    auto rows = details({BalanceSheetSection::Banco, "45871-3", "Banco do Brasil", 0}, march(0, 7));
    // 1000 + 500 - 200 before the end date; then -50 + 20 and -5: 1265, the line's figure.
    EXPECT_EQ(
        lines(*rows),
        (Lines{
            line({1, "45871-3", "Banco do Brasil", 1, "SALDO ANTERIOR", "31/03/2026", null, null, 1300}),
            line({1, "45871-3", "Banco do Brasil", 1, "MOVIMENTO", "31/03/2026", 50, 20, -30}),
            line({1, "45871-3", "Banco do Brasil", 1, "MOVIMENTO", "31/03/2026", 5, 0, -5}),
        }));
    // An account without movements on the end date: its balance alone.
    auto caixa = details({BalanceSheetSection::Banco, "2201", "Caixa", 0}, march(0, 7));
    EXPECT_EQ(lines(*caixa),
              (Lines{line({1, "2201", "Caixa", 2, "SALDO ANTERIOR", "31/03/2026", null, null, 0})}));
}

TEST_P(BalanceSheetDetailsTest, TheStockListsEachMaterialOnceInEachListedWarehouse) {
    addLedger();
    run(march(1, 1));
    // The stock line has no account or description, so section alone picks its rows.
    auto rows = details({BalanceSheetSection::Estoque, {}, {}, 0}, march(1, 1));
    // Material 1 in warehouse 1: 12 (sold as two products, still one row); material 2: 5 in
    // warehouse 1 and 7 in warehouse 2, each at the company's average cost.
    std::vector<std::string> keys;
    for (rows->first(); !rows->eof(); rows->next())
        keys.push_back(line({rows->fieldByName("CODIGO_ALMOXARIFADO").asFloat(),
                             rows->fieldByName("CODIGO_MATERIAL").asFloat(),
                             rows->fieldByName("QUANTIDADE").asFloat()}));
    EXPECT_EQ(keys, (Lines{line({1, 1, 12}), line({1, 2, 5}), line({2, 2, 7})}));
    // The stock rows must add up to the figure of the chain's stock query.
    EXPECT_NEAR(sum(*rows), figure(estoque, "VALOR"), 1e-9);
}

TEST_P(BalanceSheetDetailsTest, EachTitleIsListedUnderOneLineOfItsSectionButASplitPayableUnderEach) {
    addLedger();
    run(march(0, 0));
    struct Section {
        BalanceSheetSection section;
        const char* key;
        bool mayRepeat;
    };
    const Section sections[] = {
        {BalanceSheetSection::Receber, "SEQUENCIAL_TITULO_RECEBER", false},
        {BalanceSheetSection::OutroAtivo, "SEQUENCIAL_TITULO_RECEBER", false},
        {BalanceSheetSection::Pagar, "SEQUENCIAL_TITULO_PAGAR", false},
        {BalanceSheetSection::Passivo, "SEQUENCIAL_TITULO_PAGAR", true},
    };
    for (const Section& s : sections) {
        SCOPED_TRACE(int(s.section));
        Query all;
        reports::balance_sheet::prepareSectionDetails(all, s.section, march(0, 0));
        all.open();
        // Counts how many rows each title key has in the section.
        std::map<double, int> seen;
        int rows = 0;
        for (all.first(); !all.eof(); all.next(), ++rows)
            ++seen[all.fieldByName(s.key).asFloat()];
        // The section's rows are those of its lines, each line's once.
        int perLine = 0;
        // The section's query must return exactly as many rows as all of its lines' detail queries
        // together.
        for (const BalanceSheetLine& l : chainLines())
            if (l.section == s.section) perLine += details(l, march(0, 0))->recordCount();
        EXPECT_EQ(rows, perLine);
        const int most = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->second;
        // Only the liabilities section may list one title more than once, since a split payable
        // appears under each of its accounts.
        EXPECT_EQ(most > 1, s.mayRepeat);
    }
    // Payable 1 is split over both accounts and the line without one; payable 4 (origin M) is on
    // the payables line only.
    Query passivos;
    reports::balance_sheet::prepareSectionDetails(passivos, BalanceSheetSection::Passivo, march(0, 0));
    passivos.open();
    // Payable 1 comes three times, under 2.1.1, 2.1.2 and the null account, in the same order as
    // the liability lines.
    EXPECT_EQ(column(passivos, "SEQUENCIAL_TITULO_PAGAR"),
              (Lines{line({1}), line({2}), line({1}), line({3}), line({1})}));
    EXPECT_EQ(column(passivos, "CONTA"),
              (Lines{line({"2.1.1"}), line({"2.1.1"}), line({"2.1.2"}), line({"2.1.2"}), line({null})}));
}

TEST_P(BalanceSheetDetailsTest, TheLineAtAChainRowNamesItsSectionKeyAndFigure) {
    addLedger();
    run(march(1, 1));
    const std::vector<BalanceSheetLine> all = chainLines();
    std::vector<std::string> described;
    for (const BalanceSheetLine& l : all)
        described.push_back(line({int(l.section), l.conta.isNull() ? null : QVariant(l.conta),
                                  l.descricaoConta.isNull() ? null : QVariant(l.descricaoConta), l.valor}));
    // 1000 - 120.5; banks 1265 and 0; stock 36 + 55/7 + 7 x 11/7 (the company's average cost);
    // other assets 200 and 400; payables 570.25; liabilities 135.71, 46.36, 85.71.
    EXPECT_EQ(described, (Lines{
                             line({0, null, null, 879.5}),
                             line({1, "45871-3", "Banco do Brasil", 1265}),
                             line({1, "2201", "Caixa", 0}),
                             line({2, null, null, figure(estoque, "VALOR")}),
                             line({3, "1.1.1", "Adiantamentos", 200}),
                             line({3, null, null, 400}),
                             line({4, null, null, 570.25}),
                             line({5, "2.1.1", "Empréstimos", 135.71}),
                             line({5, "2.1.2", "Fornecedores", 46.36}),
                             line({5, null, null, 85.71}),
                         }));
}

// Each test runs once against the embedded server and once against Postgres, with serverName
// supplying the name suffix.
INSTANTIATE_TEST_SUITE_P(BothServers, BalanceSheetDetailsTest,
                         ::testing::Values(Server::Embedded, Server::Postgres), serverName);

} // namespace
