#include "ServerFixture.h"

namespace {

using FinanceFunctionsTest = ServerFixture;

TEST_F(FinanceFunctionsTest, UpdatedValueOfReceivableAddsFineAndInterestOnceOverdueAndSubtractsReceipts) {
    exec("INSERT INTO VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_VENCIMENTO, "
         "TAXA_JUROS_DIA, "
         "PERCENTUAL_MULTA, DATA_BAIXA) VALUES "
         "(1, 1000, TO_DATE('2026-03-10'), 0.1, 2, NULL),"
         "(2, 500, TO_DATE('2026-03-10'), 0, 0, TO_DATE('2026-03-12')),"
         "(3, 100, TO_DATE('2026-03-01'), 0.033, 0, NULL);"
         "INSERT INTO VANTO_FIN__RECEBIMENTO_TITULO VALUES "
         "(1, 1, TO_DATE('2026-03-05'), 300), (2, 1, TO_DATE('2026-03-20 14:30:00'), 200);");
    expectNumbers({
        {"before due date and receipts",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-01 00:00:00')", 1000},
        {"on the due date: not overdue, partial receipt counted",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-10 00:00:00')", 700},
        {"5 days overdue: fine 20 + interest 5",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-15 00:00:00')", 725},
        {"receipt later on the same day counts",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, '2026-03-20 00:00:00')", 530},
        {"the day before settlement",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(2, '2026-03-11 00:00:00')", 500},
        {"settled on the date",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(2, '2026-03-12 00:00:00')", 0},
        {"interest rounded to cents (100.099)",
         "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(3, '2026-03-04 00:00:00')", 100.10},
        {"unknown title", "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(99, '2026-03-04 00:00:00')",
         std::nullopt},
        {"null date", "SELECT VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO(1, NULL)", std::nullopt},
    });
}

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

TEST_F(StockFunctionsTest, AverageCostWeighsTheCompanysEntriesUpToTheDate) {
    expectNumbers({
        {"no entry yet", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-05-31 00:00:00', 1)", std::nullopt},
        {"one entry", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-01 00:00:00', 1)", 5},
        {"two warehouses, other company left out: (50+210)/40",
         "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-03 00:00:00', 1)", 6.5},
        {"exit ignored, entry later that day counted: (50+210+80)/50",
         "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-05 00:00:00', 1)", 6.8},
        {"the other company", "SELECT VANTO_MAT__CUSTO_MEDIO(100, '2026-06-05 00:00:00', 2)", 1},
        {"material known only elsewhere", "SELECT VANTO_MAT__CUSTO_MEDIO(200, '2026-06-05 00:00:00', 2)",
         std::nullopt},
    });
}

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
