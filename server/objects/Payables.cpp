#include "BookedRun.h"
#include "ObjectSupport.h"
#include "Packages.h"
#include "PayableBook.h"

namespace server::objects {
namespace {

struct LookedUpTitle {
    double open = 0;               // before rounding
    std::optional<double> company; // of a title open at the day, which the book can hold
};

// One title looked up by its key; nullopt for an unknown title.
std::optional<LookedUpTitle> lookUpTitle(Session& session, double key, const DayBounds& day) {
    OwnStatement query(session,
                       "SELECT CASE WHEN t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?2 THEN 0 "
                       "       ELSE IFNULL(t.VALOR, 0) - "
                       "            (SELECT TOTAL(p.VALOR_PAGO) FROM VANTO_FIN__PAGAMENTO_TITULO p "
                       "              WHERE p.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR "
                       "                AND p.DATA_PAGAMENTO <= ?2) END, "
                       "       CASE WHEN t.DATA_BAIXA IS NULL OR t.DATA_BAIXA > ?2 THEN t.CODIGO_EMPRESA END "
                       "  FROM VANTO_FIN__TITULO_PAGAR t WHERE t.SEQUENCIAL_TITULO_PAGAR = ?1");
    query.bindNumber(1, key);
    query.bindDate(2, day.end);
    if (!query.next()) return std::nullopt;
    return LookedUpTitle{query.number(0), query.isNumber(1) ? std::optional(query.number(1)) : std::nullopt};
}

// VANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(sequencial_titulo_pagar, data): the value of the payable
// less its payments up to and including the date; nothing once it is settled (DATA_BAIXA on or
// before the date). NULL for an unknown title or a NULL argument. A statement that values many
// titles of a company at one date values its open ones from a PayableBook once it has asked for
// enough of them.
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
    if (!open) {
        const auto title = lookUpTitle(session, *key, run->day());
        if (!title) {
            sqlite3_result_null(ctx);
            return;
        }
        open = title->open;
        if (title->company) run->lookedUp(session, *title->company);
    }
    resultNumber(ctx, roundDecimal(*open, 2));
}

} // namespace

void registerPayables(Session& session) {
    session.addFunction("VANTO_FIN__PKG_TITULO_PAGAR__VALOR_ABERTO", 2, guarded<valorAberto>);
}

} // namespace server::objects
