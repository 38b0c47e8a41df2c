// The balance sheet's three chained statements, on the embedded server and on PostgreSQL with the
// same expected rows. Every expected figure is worked out by hand from the rows the test writes.
#include "BalanceSheetFixture.h"

using platform::Variant;
using reports::balance_sheet::BalanceSheetParameters;
using Lines = std::vector<std::string>;

namespace {

const QVariant null;

class BalanceSheetQueriesTest : public BalanceSheetOnBothServers {
protected:
    // The six figures of the balance sheet, each read from its own lines.
    struct Figures {
        double receber = 0;  // receivables line of Qr_Relatorio
        double bancos = 0;   // bank-account lines of Qr_Relatorio
        double estoque = 0;  // stock line of Qr_Estoque
        double outros = 0;   // other-asset lines of Qr_Estoque
        double pagar = 0;    // payables line of Qr_Passivo
        double passivos = 0; // liability lines of Qr_Passivo
    };

    Figures figures() {
        return {sumWhere(relatorio, "VALOR_TOTAL", 0), sumWhere(relatorio, "VALOR_TOTAL", 1),
                sumWhere(estoque, "VALOR", 0),         sumWhere(estoque, "VALOR", 1),
                sumWhere(passivo, "VALOR", 0),         sumWhere(passivo, "VALOR", 1)};
    }

    static void expectFigures(const Figures& actual, const Figures& expected) {
        EXPECT_NEAR(actual.receber, expected.receber, 1e-9);
        EXPECT_NEAR(actual.bancos, expected.bancos, 1e-9);
        EXPECT_NEAR(actual.estoque, expected.estoque, 1e-9);
        EXPECT_NEAR(actual.outros, expected.outros, 1e-9);
        EXPECT_NEAR(actual.pagar, expected.pagar, 1e-9);
        EXPECT_NEAR(actual.passivos, expected.passivos, 1e-9);
    }

    // An open receivable of origin D on a commitment of an asset group booked to the account.
    void addAssetReceivable(int id, double valor, int empenho, Receivable r = {}) {
        r.id = id;
        r.origem = "D";
        r.valor = valor;
        r.empenho = Variant(empenho);
        addReceivable(r);
    }

    // An open payable of origin D allocated to one commitment.
    void addLiabilityPayable(int id, double valor, int empenho, Payable p = {}) {
        p.id = id;
        p.origem = "D";
        p.valor = valor;
        addPayable(p);
        addAllocation(id, id, empenho);
    }
};

TEST_P(BalanceSheetQueriesTest, AnEmptyLedgerGivesOneZeroLinePerStatement) {
    for (const auto& parameters : {march(0, 0), march(1, 1)}) {
        SCOPED_TRACE(parameters.company);
        run(parameters);
        EXPECT_EQ(lines(relatorio), (Lines{line({null, "CONTAS A RECEBER", null, " ", 0, 0, 0, 0})}));
        EXPECT_EQ(lines(estoque), (Lines{line({"ESTOQUE", null, 0, 0, 0, 0, null})}));
        EXPECT_EQ(lines(passivo), (Lines{line({"CONTAS A PAGAR", null, 0, 0, 0, 0, 0, null})}));
    }

    const auto names = [](platform::db::Query& query) {
        QStringList result;
        for (const auto* field : query.fields())
            result << field->name();
        return result.join(u',').toStdString();
    };
    EXPECT_EQ(names(relatorio), "NUMERO_CONTA,DESCRICAO,DESCRICAO_CONTA,DESCRICAO_CONTA_NUMERO_CONTA,"
                                "VALOR_TOTAL,SALDO_TOTAL_CONTA,ORDEM,SALDO_TOTAL");
    EXPECT_EQ(names(estoque), "DESCRICAO,DESCRICAO_CONTA,VALOR,ORDEM,TOTAL_ATIVO,TOTAL_GERAL_ATIVO,CONTA");
    EXPECT_EQ(names(passivo), "DESCRICAO,DESCRICAO_CONTA,VALOR,ORDEM,TOTAL_PASSIVO,PREJUIZO_ACUMULADO,"
                              "DIFERENCA_BALANCO,CONTA");
}

TEST_P(BalanceSheetQueriesTest, CompanyAndLocalCompanyZeroSelectAll) {
    addAccount(1, "1.1.2.01", "Adiantamentos");
    addAccount(2, "2.1.2.01", "Empréstimos");
    addCommitment(10, "A", Variant(1));
    addCommitment(20, "P", Variant(2));

    addReceivable({.id = 1, .valor = 100, .empresa = 1, .empresaLocal = 1});
    addReceivable({.id = 2, .valor = 20, .empresa = 1, .empresaLocal = 4});
    addReceivable({.id = 3, .valor = 3, .empresa = 2, .empresaLocal = 2});
    // A title kind that does not exist keeps the title out.
    addReceivable({.id = 5, .valor = 5000, .empresa = 1, .empresaLocal = 1, .especie = 9});
    addAssetReceivable(4, 30, 10, {.empresa = 1, .empresaLocal = 4});

    addPayable({.id = 1, .valor = 400, .empresa = 1, .empresaLocal = 1});
    addPayable({.id = 2, .valor = 50, .empresa = 1, .empresaLocal = 4});
    addPayable({.id = 3, .valor = 6, .empresa = 2, .empresaLocal = 2});
    addLiabilityPayable(4, 70, 20, {.empresa = 2, .empresaLocal = 2});

    addBankAccount({.id = 1, .numero = "100", .nome = "Conta 1", .saldoInicial = 1000, .empresa = 1});
    addBankAccount({.id = 2, .numero = "200", .nome = "Conta 2", .saldoInicial = 7000, .empresa = 2});

    addWarehouse(1, 1);
    addWarehouse(2, 2);
    addMaterial(1);
    addStockMovement(1, 1, day(1, 2), 10, 1.0);
    addStockMovement(2, 1, day(1, 2), 3, 5.0);
    listWarehouse(1);
    listWarehouse(2);

    struct Case {
        int empresa;
        int empresaLocal;
        Figures expected;
    };
    // clang-format off
    const Case cases[] = {
        // empresa, local, {receber, bancos, estoque, outros, pagar, passivos}
        {0, 0, {123, 8000, 25, 30, 456, 70}},
        {1, 0, {120, 1000, 10, 30, 450, 0}},
        {1, 4, {20, 1000, 10, 30, 50, 0}},
        {0, 4, {20, 8000, 25, 30, 50, 0}},
        {2, 0, {3, 7000, 15, 0, 6, 70}},
        {2, 4, {0, 7000, 15, 0, 0, 0}},
        {3, 0, {0, 0, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "empresa " << c.empresa << ", local " << c.empresaLocal);
        run(march(c.empresa, c.empresaLocal));
        expectFigures(figures(), c.expected);
    }
}

TEST_P(BalanceSheetQueriesTest, BankBalancesAtTheEndDateIgnoreLocalCompanyAndPeriod) {
    addBankAccount({.id = 1,
                    .numero = "45871",
                    .digito = Variant("3"),
                    .nome = "Banco do Brasil",
                    .saldoInicial = 1000});
    addBankMovement(1, day(10, 2), 200, 500); // before the period: in the balance before the end date
    addBankMovement(1, day(31, 3), 50, 20);   // the end date's movements, two rows
    addBankMovement(1, day(31, 3), 5, 0);
    addBankMovement(1, day(1, 4), 0, 999); // after the end date
    addBankAccount({.id = 2, .numero = "2201", .nome = "Caixa"});
    addBankAccount({.id = 3, .numero = "300", .nome = "Inativa", .saldoInicial = 500, .ativa = "N"});
    addBankAccount(
        {.id = 4, .numero = "400", .nome = "Fora do fluxo", .saldoInicial = 600, .incideFluxo = 0});
    addBankAccount({.id = 5, .numero = "9100", .nome = "Itaú", .saldoInicial = 300, .empresa = 2});
    addReceivable({.id = 1, .valor = 35.5, .empresaLocal = 7});

    run(march(0, 7));
    // 1000 + 500 - 200 - 50 + 20 - 5 = 1265; the accounts total 1265 + 0 + 300 = 1565.
    EXPECT_EQ(
        lines(relatorio),
        (Lines{
            line({null, "CONTAS A RECEBER", null, " ", 35.5, 0, 0, 1600.5}),
            line({"45871-3", null, "Banco do Brasil", "45871-3 Banco do Brasil", 1265, 1565, 1, 1600.5}),
            line({"2201", null, "Caixa", "2201 Caixa", 0, 1565, 1, 1600.5}),
            line({"9100", null, "Itaú", "9100 Itaú", 300, 1565, 1, 1600.5}),
        }));
}

TEST_P(BalanceSheetQueriesTest, StockCountsEachMaterialOncePerListedWarehouseAtTheEndDate) {
    addWarehouse(1, 1);
    addWarehouse(2, 1); // not listed
    addWarehouse(3, 2);
    // Material 1: average cost (10 x 2.50 + 5 x 4.00) / 15 = 3.00, quantity 10 + 5 - 3 = 12 -> 36.
    // The entry after the end date counts neither in the cost nor in the quantity.
    addMaterial(1);
    addProduct(1, 1);
    addProduct(2, 1);
    addStockMovement(1, 1, day(1, 2), 10, 2.50);
    addStockMovement(1, 1, day(15, 3), 5, 4.00);
    addStockMovement(1, 1, day(20, 3), -3);
    addStockMovement(1, 1, day(5, 4), 100, 9.00);
    // Material 2: average (3 x 1 + 4 x 2) / 7 = 11/7, quantity 5 -> 55/7 = 7.857142857... -> 7.857143.
    addMaterial(2);
    addStockMovement(1, 2, day(1, 3), 3, 1.0);
    addStockMovement(1, 2, day(2, 3), 4, 2.0);
    addStockMovement(1, 2, day(3, 3), -2);
    // Left out: used at once, unknown whether used at once, no group, unlisted warehouse.
    addMaterial(3, Variant(1));
    addStockMovement(1, 3, day(1, 3), 10, 10.0);
    addMaterial(4, Variant::null());
    addStockMovement(1, 4, day(1, 3), 10, 10.0);
    addMaterial(5, Variant(0), false);
    addStockMovement(1, 5, day(1, 3), 10, 10.0);
    addMaterial(6);
    addStockMovement(2, 6, day(1, 3), 10, 10.0);
    // Material 7 in company 2's warehouse: 2 x 50 = 100.
    addMaterial(7);
    addStockMovement(3, 7, day(1, 3), 2, 50.0);

    listWarehouse(1);
    listWarehouse(3);
    listWarehouse(1); // listed twice, counted once

    struct Case {
        int empresa;
        double stock;
    };
    const Case cases[] = {{0, 143.857143}, {1, 43.857143}, {2, 100}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empresa);
        // A base date after the end date and a local company without titles change nothing.
        BalanceSheetParameters parameters = march(c.empresa, 9);
        parameters.baseDate = days(10, 4);
        run(parameters);
        EXPECT_EQ(lines(estoque), (Lines{line({"ESTOQUE", null, c.stock, 0, 0, c.stock, null})}));
    }
}

TEST_P(BalanceSheetQueriesTest, ATitleSettledOnTheBaseDateIsNoLongerOpen) {
    addAccount(1, "1.1", "Ativo");
    addAccount(2, "2.1", "Passivo");
    addCommitment(10, "A", Variant(1));
    addCommitment(20, "P", Variant(2));
    // Values 1, 2 settled on the base date; 10, 20 the day after.
    addReceivable({.id = 1, .valor = 1, .baixa = day(31, 3)});
    addReceivable({.id = 2, .valor = 10, .baixa = day(1, 4)});
    addAssetReceivable(3, 2, 10, {.baixa = day(31, 3)});
    addAssetReceivable(4, 20, 10, {.baixa = day(1, 4)});
    addPayable({.id = 1, .valor = 1, .baixa = day(31, 3)});
    addPayable({.id = 2, .valor = 10, .baixa = day(1, 4)});
    addLiabilityPayable(3, 2, 20, {.baixa = day(31, 3)});
    addLiabilityPayable(4, 20, 20, {.baixa = day(1, 4)});

    run(march(1, 1));
    expectFigures(figures(), {10, 0, 0, 20, 10, 20});
}

TEST_P(BalanceSheetQueriesTest, TitlesAreValuedAtTheBaseDate) {
    addAccount(1, "1.1", "Ativo");
    addAccount(2, "2.1", "Passivo");
    addCommitment(10, "A", Variant(1));
    addCommitment(20, "P", Variant(2));
    // Due 20/03, valued on 10/04: 21 days overdue. 300 received on 25/03 leaves 700 (the receipt
    // after the base date does not count); the 2% fine on the 1000 owed at the due date, 20, and
    // 0.1% a day on 1000 for 5 days and on 700 for 16 days, 16.20: 736.20.
    addReceivable({.id = 1, .valor = 1000, .vencimento = day(20, 3), .multa = 2, .jurosDia = 0.1});
    addReceipt(1, 1, day(25, 3), 300);
    addReceipt(2, 1, day(11, 4), 100);
    // Due 01/04 with a 10% fine: 110 on 10/04.
    addAssetReceivable(2, 100, 10, {.vencimento = day(1, 4), .multa = 10});
    // 500 less the 120 paid on 05/04 = 380; 80 less 30 = 50.
    addPayable({.id = 1, .valor = 500});
    addPayment(1, 1, day(5, 4), 120);
    addPayment(2, 1, day(11, 4), 50);
    addLiabilityPayable(2, 80, 20);
    addPayment(3, 2, day(31, 3), 30);

    BalanceSheetParameters parameters = march(1, 1);
    parameters.baseDate = days(10, 4);
    run(parameters);
    expectFigures(figures(), {736.2, 0, 0, 110, 380, 50});
}

TEST_P(BalanceSheetQueriesTest, TheIssuePeriodIncludesItsFirstAndLastDay) {
    addAccount(1, "1.1", "Ativo");
    addAccount(2, "2.1", "Passivo");
    addCommitment(10, "A", Variant(1));
    addCommitment(20, "P", Variant(2));
    // Each issue date carries its own digit, so the total tells which dates were taken.
    struct Issue {
        Variant emissao;
        double valor;
    };
    const Issue issues[] = {{day(28, 2), 1}, {day(1, 3), 10}, {day(31, 3), 100}, {day(1, 4), 1000}};
    int id = 0;
    for (const Issue& issue : issues) {
        ++id;
        addReceivable({.id = id, .valor = issue.valor, .emissao = issue.emissao});
        addAssetReceivable(100 + id, issue.valor, 10, {.emissao = issue.emissao});
        addPayable({.id = id, .valor = issue.valor, .emissao = issue.emissao});
        addLiabilityPayable(100 + id, issue.valor, 20, {.emissao = issue.emissao});
    }
    run(march(1, 1));
    expectFigures(figures(), {110, 0, 0, 110, 110, 110});
}

TEST_P(BalanceSheetQueriesTest, NegativeReceivablesLowerTheReceivablesButNeverAnOtherAsset) {
    addAccount(1, "1.1.1", "Adiantamentos");
    addAccount(2, "1.1.2", "Impostos a Recuperar");
    addCommitment(10, "A", Variant(1));
    addCommitment(11, "A", Variant(2));
    addReceivable({.id = 1, .origem = "F", .valor = 500});
    addReceivable({.id = 2, .origem = "O", .valor = -120.5});
    addReceivable({.id = 3, .origem = "F", .valor = 0});
    addAssetReceivable(4, 200, 10);
    addAssetReceivable(5, -50, 10);
    // Origin T, only negative or zero: its account gets no line.
    addAssetReceivable(6, -80, 11, {.origem = "T"});
    addAssetReceivable(7, 0, 11, {.origem = "T"});

    run(march(1, 1));
    EXPECT_EQ(lines(relatorio), (Lines{line({null, "CONTAS A RECEBER", null, " ", 379.5, 0, 0, 379.5})}));
    EXPECT_EQ(lines(estoque), (Lines{
                                  line({"ESTOQUE", null, 0, 0, 379.5, 579.5, null}),
                                  line({null, "Adiantamentos", 200, 1, 0, 579.5, "1.1.1"}),
                              }));
}

TEST_P(BalanceSheetQueriesTest, TheLossIsAssetsLessLiabilitiesAndTheDifferenceItsSize) {
    struct Case {
        double receivable;
        double payable;
        double prejuizo;
        double diferenca;
    };
    const Case cases[] = {
        {100, 430, -330, 330},
        {500, 120.25, 379.75, 379.75},
        {200, 200, 0, 0},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payable);
        exec("delete vanto_fin.titulo_receber");
        exec("delete vanto_fin.titulo_pagar");
        ++id;
        addReceivable({.id = id, .valor = c.receivable});
        addPayable({.id = id, .valor = c.payable});
        run(march(1, 1));
        EXPECT_EQ(
            lines(passivo),
            (Lines{line({"CONTAS A PAGAR", null, c.payable, 0, c.payable, c.prejuizo, c.diferenca, null})}));
    }
}

TEST_P(BalanceSheetQueriesTest, APayableCountsOnceOnThePayablesLineWhateverItsAllocations) {
    addAccount(1, "2.1", "Fornecedores");
    addCommitment(10, "P", Variant(1));
    addCommitment(11, "R", Variant(1));
    addPayable({.id = 1, .origem = "M", .valor = 500});
    addAllocation(1, 1, 10);
    addAllocation(2, 1, 11);
    addPayable({.id = 2, .origem = "O", .valor = 70});

    run(march(1, 1));
    // Origin M is no liability line, even when allocated to a liability commitment.
    EXPECT_EQ(lines(passivo), (Lines{line({"CONTAS A PAGAR", null, 570, 0, 570, -570, 570, null})}));
}

TEST_P(BalanceSheetQueriesTest, APayableIsSharedAmongItsAllocationsByTheirAmounts) {
    addAccount(1, "2.1.1", "Empréstimos");
    addAccount(2, "2.1.2", "Fornecedores");
    addCommitment(10, "P", Variant(1));
    addCommitment(11, "P", Variant(2));
    addCommitment(12, "R", Variant(2));

    // 4000 open of 5000 (a payment of 1000), allocated 5000/3000: 2500 and 1500.
    addPayable({.id = 1, .origem = "D", .valor = 5000});
    addPayment(1, 1, day(1, 3), 1000);
    addAllocation(1, 1, 10, Variant(5000));
    addAllocation(2, 1, 11, Variant(3000));
    // 1000 allocated 600 to a liability and 400 to a result commitment: only 600 is a liability.
    addPayable({.id = 2, .origem = "T", .valor = 1000});
    addAllocation(3, 2, 11, Variant(600));
    addAllocation(4, 2, 12, Variant(400));
    // Allocation amounts that add up to zero share equally: 90 and 90.
    addPayable({.id = 3, .origem = "D", .valor = 180});
    addAllocation(5, 3, 10, Variant(100));
    addAllocation(6, 3, 11, Variant(-100));
    // Two allocations to the same account put the whole title there.
    addPayable({.id = 4, .origem = "D", .valor = 77});
    addAllocation(7, 4, 10, Variant(1));
    addAllocation(8, 4, 10, Variant(2));

    run(march(1, 1));
    // 2500 + 90 + 77 = 2667; 1500 + 600 + 90 = 2190; 4857 in all.
    EXPECT_EQ(lines(passivo), (Lines{
                                  line({"CONTAS A PAGAR", null, 0, 0, 4857, -4857, 4857, null}),
                                  line({null, "Empréstimos", 2667, 1, 4857, -4857, 4857, "2.1.1"}),
                                  line({null, "Fornecedores", 2190, 1, 4857, -4857, 4857, "2.1.2"}),
                              }));
}

TEST_P(BalanceSheetQueriesTest, AllocationsWithoutAmountsShareEquallyAndEachLineIsRoundedOnce) {
    addAccount(1, "2.1.1", "Empréstimos");
    addAccount(2, "2.1.2", "Fornecedores");
    addAccount(3, "1.1.1", "Adiantamentos");
    addCommitment(10, "P", Variant(1));
    addCommitment(11, "P", Variant(1));
    addCommitment(12, "P", Variant(2));
    addCommitment(13, "A", Variant(3));
    addCommitment(14, "P", Variant::null());
    addCommitment(15, "P", Variant::null());
    addCommitment(16, Variant::null(), Variant(2)); // a group without a type is a result group

    // Title 1, in sevenths: two on account 1, one on account 2, one on an asset commitment, two
    // without account, one on a result group.
    addPayable({.id = 1, .origem = "D", .valor = 300});
    int allocation = 0;
    for (const int empenho : {10, 11, 12, 13, 14, 15, 16})
        addAllocation(++allocation, 1, empenho);
    addPayable({.id = 2, .origem = "D", .valor = 50});
    addAllocation(++allocation, 2, 10);
    // A null amount beside zero is an equal share too: 3.50 on account 2.
    addPayable({.id = 3, .origem = "T", .valor = 7});
    addAllocation(++allocation, 3, 12, Variant(0));
    addAllocation(++allocation, 3, 16);

    run(march(1, 1));
    // Account 1: 600/7 + 50 = 135.714..; account 2: 300/7 + 3.5 = 46.357..; none: 600/7 = 85.714..
    // Each line is rounded to cents and the total is the sum of the printed lines.
    EXPECT_EQ(lines(passivo), (Lines{
                                  line({"CONTAS A PAGAR", null, 0, 0, 267.78, -267.78, 267.78, null}),
                                  line({null, "Empréstimos", 135.71, 1, 267.78, -267.78, 267.78, "2.1.1"}),
                                  line({null, "Fornecedores", 46.36, 1, 267.78, -267.78, 267.78, "2.1.2"}),
                                  line({null, null, 85.71, 1, 267.78, -267.78, 267.78, null}),
                              }));
}

TEST_P(BalanceSheetQueriesTest, TheChainCarriesTheTotalsAndLinesWithoutAccountComeLast) {
    addReceivable({.id = 1, .valor = 1000});
    addBankAccount({.id = 1, .numero = "1", .nome = "Banco", .saldoInicial = 250.75});
    addWarehouse(1, 1);
    addMaterial(1);
    addStockMovement(1, 1, day(1, 3), 12, 3.0);
    listWarehouse(1);

    addAccount(1, "1.1.9", "Zeta");
    addAccount(2, "1.1.1", "Alfa");
    addAccount(3, "2.1", "Bancos");
    addCommitment(10, "A", Variant(1));
    addCommitment(11, "A", Variant(2));
    addCommitment(12, "A", Variant::null());
    addCommitment(13, Variant::null(), Variant(2)); // not an asset group
    addCommitment(20, "P", Variant(3));
    addCommitment(21, "P", Variant::null());
    addAssetReceivable(2, 200, 10);
    addAssetReceivable(3, 300, 11);
    addAssetReceivable(4, 400, 12);
    addAssetReceivable(5, 999, 13);
    addLiabilityPayable(1, 100, 20);
    addLiabilityPayable(2, 50, 21);
    addPayable({.id = 3, .valor = 25});

    run(march(1, 1));
    // Financial assets 1000 + 250.75 = 1250.75; all assets 1250.75 + 36 + 300 + 200 + 400 = 2186.75.
    // Liabilities 25 + 100 + 50 = 175; 2186.75 - 175 = 2011.75.
    EXPECT_NEAR(figure(relatorio, "SALDO_TOTAL"), 1250.75, 1e-9);
    EXPECT_EQ(lines(estoque), (Lines{
                                  line({"ESTOQUE", null, 36, 0, 1250.75, 2186.75, null}),
                                  line({null, "Alfa", 300, 1, 0, 2186.75, "1.1.1"}),
                                  line({null, "Zeta", 200, 1, 0, 2186.75, "1.1.9"}),
                                  line({null, null, 400, 1, 0, 2186.75, null}),
                              }));
    EXPECT_EQ(lines(passivo), (Lines{
                                  line({"CONTAS A PAGAR", null, 25, 0, 175, 2011.75, 2011.75, null}),
                                  line({null, "Bancos", 100, 1, 175, 2011.75, 2011.75, "2.1"}),
                                  line({null, null, 50, 1, 175, 2011.75, 2011.75, null}),
                              }));
}

INSTANTIATE_TEST_SUITE_P(BothServers, BalanceSheetQueriesTest,
                         ::testing::Values(Server::Embedded, Server::Postgres), serverName);

} // namespace
