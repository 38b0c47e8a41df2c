#pragma once
// Which line of the balance sheet a figure stands on: its section and, in the sections with one line
// per account, the account. The key is what the chain's statements group a line by, so two lines of
// one section never share it.
#include <QString>

namespace platform::db {
class Query;
}
namespace platform::report {
class FieldSource;
}

namespace reports::balance_sheet {

enum class BalanceSheetSection {
    Receber,    // Qr_Relatorio ORDEM 0: "CONTAS A RECEBER"
    Banco,      // Qr_Relatorio ORDEM 1: one line per bank account
    Estoque,    // Qr_Estoque ORDEM 0: "ESTOQUE"
    OutroAtivo, // Qr_Estoque ORDEM 1: other assets, one line per accounting account
    Pagar,      // Qr_Passivo ORDEM 0: "CONTAS A PAGAR"
    Passivo,    // Qr_Passivo ORDEM 1: liabilities, one line per accounting account
};

struct BalanceSheetLine {
    BalanceSheetSection section = BalanceSheetSection::Receber;
    // CONTA of an other-asset or liability line, NUMERO_CONTA of a bank account line; null on the
    // line without an account and on the sections of one line.
    QString conta;
    // DESCRICAO_CONTA as the line carries it (the account's description, the bank account's name);
    // null where conta is.
    QString descricaoConta;
    // The figure printed on the line: VALOR_TOTAL of Qr_Relatorio, VALOR of the two others.
    double valor = 0;
};

// The line at the current row of an open chain statement. Totals (SALDO_TOTAL, TOTAL_GERAL_ATIVO,
// TOTAL_PASSIVO, the loss and the difference) are no line of their own and have no details.
BalanceSheetLine relatorioLine(const platform::db::Query& relatorio);
BalanceSheetLine estoqueLine(const platform::db::Query& estoque);
BalanceSheetLine passivoLine(const platform::db::Query& passivo);
// The same for the row a report's pipeline is on.
BalanceSheetLine relatorioLine(const platform::report::FieldSource& row);
BalanceSheetLine estoqueLine(const platform::report::FieldSource& row);
BalanceSheetLine passivoLine(const platform::report::FieldSource& row);

} // namespace reports::balance_sheet
