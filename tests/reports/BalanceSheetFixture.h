#pragma once
// A fresh server database with the balance sheet's three queries prepared as the form prepares them,
// builders for the ledger rows a test needs, and readers that turn the results into comparable text.
// Dates are bound as dates; unless a test says otherwise, the period is March 2026 and the base date
// is its last day.
#include "data/VantoServerFixture.h"

#include "platform/db/Query.h"
#include "reports/balance_sheet/BalanceSheetQueries.h"

#include <string>
#include <vector>

class BalanceSheetFixture : public VantoServerFixture {
protected:
    void SetUp() override;

    static platform::Variant day(int d, int m, int y = 2026);
    static double days(int d, int m, int y = 2026);
    static reports::balance_sheet::BalanceSheetParameters march(double empresa = 0, double empresaLocal = 0);

    // Inserts one row; the column names double as parameter names.
    static void insert(const QString& table, const Binds& values);

    struct Receivable {
        int id = 0;
        const char* origem = "F";
        double valor = 0;
        platform::Variant emissao = day(10, 3);
        platform::Variant baixa = platform::Variant::null();
        int empresa = 1;
        int empresaLocal = 1;
        platform::Variant empenho = platform::Variant::null();
        platform::Variant vencimento = day(31, 12);
        double multa = 0;    // percent, once overdue
        double jurosDia = 0; // percent per day overdue
        int especie = 1;     // the fixture creates kind 1 only
    };
    void addReceivable(const Receivable& r);
    void addReceipt(int id, int titulo, const platform::Variant& data, double valor);

    struct Payable {
        int id = 0;
        const char* origem = "M";
        double valor = 0;
        platform::Variant emissao = day(10, 3);
        platform::Variant baixa = platform::Variant::null();
        int empresa = 1;
        int empresaLocal = 1;
    };
    void addPayable(const Payable& p);
    void addPayment(int id, int titulo, const platform::Variant& data, double valor);
    // A cost allocation of a payable to a commitment, with its amount (null: none written).
    void addAllocation(int id, int titulo, int empenho,
                       const platform::Variant& valor = platform::Variant::null());

    // A commitment in a group of the given type ("A", "P", "R" or null), booked to an account or
    // to none (null). Each commitment gets a group of its own.
    void addCommitment(int empenho, const platform::Variant& tipo, const platform::Variant& conta);
    void addAccount(int codigo, const QString& conta, const QString& descricao);

    struct BankAccount {
        int id = 0;
        QString numero;
        platform::Variant digito = platform::Variant::null();
        QString nome;
        double saldoInicial = 0;
        int empresa = 1;
        const char* ativa = "S";
        int incideFluxo = 1;
    };
    void addBankAccount(const BankAccount& b);
    void addBankMovement(int conta, const platform::Variant& data, double debito, double credito);

    void addWarehouse(int codigo, int empresa);
    // A material of family 1, group 1 (created once) unless the group is said not to exist.
    void addMaterial(int codigo, const platform::Variant& aplicacaoDireta = platform::Variant(0),
                     bool grupoExiste = true);
    void addProduct(int codigo, int material);
    // The warehouse keeps the material and receives (quantity > 0) or issues (quantity < 0) it.
    void addStockMovement(int almoxarifado, int material, const platform::Variant& data, double quantidade,
                          double custoUnitario = 0);
    void listWarehouse(int codigo);

    // Opens Qr_Relatorio as the form does; its after-open step opens the two others.
    void run(const reports::balance_sheet::BalanceSheetParameters& parameters);

    // Every row as "cell | cell | ...": null as "null", numbers rounded to six decimals.
    static std::vector<std::string> lines(platform::db::Query& query);
    static std::string line(std::initializer_list<QVariant> cells);
    // The sum of a numeric column over the rows whose ORDEM is the one given.
    static double sumWhere(platform::db::Query& query, const QString& column, int ordem);
    static double figure(platform::db::Query& query, const QString& column);

    platform::db::Query relatorio;
    platform::db::Query estoque;
    platform::db::Query passivo;

private:
    int m_movements = 0;
    int m_nextGroup = 0;
    bool m_materialGroup = false;
};

// A statement test run once on each server, with the same expected rows.
enum class Server { Embedded, Postgres };

class BalanceSheetOnBothServers : public BalanceSheetFixture, public ::testing::WithParamInterface<Server> {
protected:
    bool onPostgres() const override { return GetParam() == Server::Postgres; }
};

// "Embedded" or "Postgres", for the names of the tests.
std::string serverName(const ::testing::TestParamInfo<Server>& info);
