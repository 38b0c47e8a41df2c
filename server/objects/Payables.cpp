#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {
namespace {

// VANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(sequencial_titulo_pagar, data): the value of the payable
// less its payments up to and including the date; nothing once it is settled (DATA_BAIXA on or
// before the date). NULL for an unknown title or a NULL argument.
void valorAberto(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto args = keyAtDayArguments(ctx, argv, session.state());
    if (!args) {
        sqlite3_result_null(ctx);
        return;
    }
    OwnStatement query(session, "SELECT CASE WHEN t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?2 THEN 0 "
                                "       ELSE IFNULL(t.VALOR, 0) - "
                                "            (SELECT TOTAL(p.VALOR_PAGO) FROM VANTO_FIN__PAGAMENTO_TITULO p "
                                "              WHERE p.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR "
                                "                AND p.DATA_PAGAMENTO <= ?2) END "
                                "  FROM VANTO_FIN__TITULO_PAGAR t WHERE t.SEQUENCIAL_TITULO_PAGAR = ?1");
    query.bindNumber(1, args->key);
    query.bindDate(2, args->day.end);
    if (query.next())
        resultNumber(ctx, roundDecimal(query.number(0), 2));
    else
        sqlite3_result_null(ctx);
}

} // namespace

void registerPayables(Session& session) {
    session.addFunction("VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO", 2, guarded<valorAberto>);
}

} // namespace server::objects
