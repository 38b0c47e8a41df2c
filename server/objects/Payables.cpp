#include "BookedRun.h"
#include "ObjectSupport.h"
#include "Packages.h"
#include "PayableBook.h"

namespace server::objects {
namespace {

// One title looked up by its key: its open value before rounding, nullopt for an unknown title.
std::optional<double> lookUpTitle(Session& session, double key, const DayBounds& day) {
    OwnStatement query(session, "SELECT CASE WHEN t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?2 THEN 0 "
                                "       ELSE IFNULL(t.VALOR, 0) - "
                                "            (SELECT TOTAL(p.VALOR_PAGO) FROM VANTO_FIN__PAGAMENTO_TITULO p "
                                "              WHERE p.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR "
                                "                AND p.DATA_PAGAMENTO <= ?2) END "
                                "  FROM VANTO_FIN__TITULO_PAGAR t WHERE t.SEQUENCIAL_TITULO_PAGAR = ?1");
    query.bindNumber(1, key);
    query.bindDate(2, day.end);
    if (!query.next()) return std::nullopt;
    return query.number(0);
}

// VANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(sequencial_titulo_pagar, data): the value of the payable
// less its payments up to and including the date; nothing once it is settled (DATA_BAIXA on or
// before the date). NULL for an unknown title or a NULL argument. A statement that values many
// titles at one date values the open ones from a PayableBook once it has asked for enough of them.
void valorAberto(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto key = numberArgument(argv[0], session.state());
    auto* run = bookedRun<PayableBook>(ctx, argv, 1, session.state());
    if (!key || !run) {
        sqlite3_result_null(ctx);
        return;
    }
    const PayableBook* book = run->book(session);
    auto open = book ? book->openValue(*key) : std::nullopt;
    if (!open) open = lookUpTitle(session, *key, run->day());
    if (open)
        resultNumber(ctx, roundDecimal(*open, 2));
    else
        sqlite3_result_null(ctx);
}

} // namespace

void registerPayables(Session& session) {
    session.addFunction("VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO", 2, guarded<valorAberto>);
}

} // namespace server::objects
