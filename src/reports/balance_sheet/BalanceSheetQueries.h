#pragma once
// The balance sheet's three statements and the chain that opens them one after the other. Every
// figure, total, difference and rounding is computed by the server; the client only binds the
// user's choices and hands each statement's total to the next.
//
//   Qr_Relatorio  receivables and bank accounts (financial assets), SALDO_TOTAL
//   Qr_Estoque    stock and other assets by accounting account, TOTAL_GERAL_ATIVO
//   Qr_Passivo    payables and liabilities by accounting account, TOTAL_PASSIVO,
//                 PREJUIZO_ACUMULADO, DIFERENCA_BALANCO
//
// Qr_Estoque values the warehouses stored under key 1 of VANTO.CLAUSULA_IN, read when it opens.

namespace platform::db {
class Query;
}

namespace reports::balance_sheet {

// The user's choices, the same for the three statements.
struct BalanceSheetParameters {
    double company = 0;      // CODIGO_EMPRESA; 0 selects every company
    double localCompany = 0; // CODIGO_EMPRESA_LOCAL; 0 selects every local company
    double startDate = 0;    // DATA_INICIAL, first day of the issue period (days, midnight)
    double endDate = 0;      // DATA_FINAL, last day of the period; also the day of bank balances and stock
    double baseDate = 0;     // DATA_BASE, titles still open at this date, valued at it
};

// Points the query at the library's connection and gives it the statement; its parameters are then
// unbound.
void prepareQr_Relatorio(platform::db::Query& query);
void prepareQr_Estoque(platform::db::Query& query);
void prepareQr_Passivo(platform::db::Query& query);

// Binds the five choices every statement takes: company codes as floating-point numbers, the dates
// as date-times.
void bindParameters(platform::db::Query& query, const BalanceSheetParameters& parameters);

// Runs when Qr_Relatorio has opened (on its first row): reopens Qr_Estoque with the financial-assets
// total SALDO_TOTAL, then Qr_Passivo with the grand total of assets TOTAL_GERAL_ATIVO. A null total
// is passed on as 0. A failure leaves Qr_Relatorio open and reaches the caller.
void Qr_RelatorioAfterOpen(const platform::db::Query& relatorio, platform::db::Query& estoque,
                           platform::db::Query& passivo, const BalanceSheetParameters& parameters);

} // namespace reports::balance_sheet
