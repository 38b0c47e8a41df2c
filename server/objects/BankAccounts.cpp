#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {
namespace {

// VANTO_FIN.SALDO_ANTERIOR(sequencial_conta_corrente, data): the account's balance when the day
// begins: its opening balance plus the credits less the debits of every earlier day. The day's
// own movements are left for the caller, who adds them as it needs. NULL for an unknown account.
void saldoAnterior(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto args = keyAtDayArguments(ctx, argv, session.state());
    if (!args) {
        sqlite3_result_null(ctx);
        return;
    }
    OwnStatement query(
        session,
        "SELECT IFNULL(c.SALDO_INICIAL, 0) + "
        "       (SELECT TOTAL(s.VALOR_CREDITO) - TOTAL(s.VALOR_DEBITO) FROM VANTO_FIN__SALDO_CONTA s "
        "         WHERE s.SEQUENCIAL_CONTA_CORRENTE = c.SEQUENCIAL_CONTA_CORRENTE AND s.DATA < ?2) "
        "  FROM VANTO_FIN__CONTA_CORRENTE c WHERE c.SEQUENCIAL_CONTA_CORRENTE = ?1");
    query.bindNumber(1, args->key);
    query.bindDate(2, args->day.start);
    if (query.next())
        resultNumber(ctx, roundDecimal(query.number(0), 2));
    else
        sqlite3_result_null(ctx);
}

} // namespace

void registerBankAccounts(Session& session) {
    session.addFunction("VANTO_FIN__SALDO_ANTERIOR", 2, guarded<saldoAnterior>);
}

} // namespace server::objects
