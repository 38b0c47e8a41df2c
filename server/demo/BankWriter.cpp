#include "BankWriter.h"

#include "DemoMasterData.h"
#include "TableWriter.h"

#include <cmath>
#include <map>
#include <set>

namespace server::demo {
namespace {

// A closed account only moved in the first quarter, so that it still has history, and then
// was emptied.
constexpr int kClosedAccountDays = 90;

void writeAccounts(DemoContext& context) {
    TableWriter accounts(context.connection, "VANTO_FIN__CONTA_CORRENTE",
                         {"SEQUENCIAL_CONTA_CORRENTE", "CODIGO_EMPRESA", "CODIGO_BANCO", "AGENCIA",
                          "NUMERO_CONTA", "DIGITO", "NOME", "ATIVA", "INCIDE_FLUXO", "SALDO_INICIAL"});
    for (const DemoBankAccount& a : demoBankAccounts())
        accounts.insert({qint64(a.code), qint64(a.company), qint64(a.bank), text(a.branch), text(a.number),
                         a.checkDigit ? text(a.checkDigit) : Value{}, text(a.name),
                         text(a.active ? "S" : "N"), qint64(a.inCashFlow ? 1 : 0), a.openingBalance});
}

void writeMovements(DemoContext& context) {
    TableWriter movements(context.connection, "VANTO_FIN__SALDO_CONTA",
                          {"SEQUENCIAL_CONTA_CORRENTE", "DATA", "VALOR_DEBITO", "VALOR_CREDITO"});
    const DemoCalendar& calendar = context.calendar;
    std::map<int, double> balances;
    for (const DemoBankAccount& a : demoBankAccounts())
        balances[a.code] = a.openingBalance;
    std::set<int> closed;
    for (int day = 0; day < calendar.dayCount(); ++day) {
        if (calendar.day(day).dayOfWeek() > 5) continue; // banks do not move at weekends
        for (const DemoBankAccount& a : demoBankAccounts()) {
            if (closed.contains(a.code)) continue;
            double& balance = balances[a.code];
            if (!a.active && day >= kClosedAccountDays) {
                // The closing transfer empties the account, as a closed account should be.
                const double rest = std::round(balance * 100.0) / 100.0;
                movements.insert(
                    {qint64(a.code), calendar.date(day), rest > 0 ? rest : 0.0, rest < 0 ? -rest : 0.0});
                closed.insert(a.code);
                continue;
            }
            for (int i = 0; i < context.scale; ++i) {
                // Credits slightly outweigh debits, so the balances grow modestly over the year.
                const double debit = context.random.money(0, 9000);
                const double credit = context.random.money(0, 9500);
                movements.insert({qint64(a.code), calendar.date(day), debit, credit});
                balance += credit - debit;
            }
        }
    }
}

} // namespace

void writeBankAccounts(DemoContext& context) {
    writeAccounts(context);
    writeMovements(context);
}

} // namespace server::demo
