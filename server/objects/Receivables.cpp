#include "BookedRun.h"
#include "ObjectSupport.h"
#include "Packages.h"
#include "ReceivableBook.h"
#include "ReceivableValuation.h"

#include <QVarLengthArray>

namespace server::objects {
namespace {

// The title and its receipts up to and including the day, one row per receipt (a title without
// any gives one row with a NULL receipt), the receipts read from their covering index.
constexpr const char* kTitleWithReceipts =
    "SELECT t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
    "       t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?2, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO, "
    "       t.CODIGO_EMPRESA "
    "  FROM VANTO_FIN__TITULO_RECEBER t "
    "  LEFT JOIN VANTO_FIN__RECEBIMENTO_TITULO r "
    "    ON r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER AND r.DATA_RECEBIMENTO <= ?2 "
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = ?1";

// One title looked up by its key; the company of a title open at the day, which the book can hold.
std::optional<double> lookUpTitle(sqlite3_context* ctx, Session& session, double key, const DayBounds& day) {
    OwnStatement query(session, kTitleWithReceipts);
    query.bindNumber(1, key);
    query.bindDate(2, day.end);
    if (!query.next()) {
        sqlite3_result_null(ctx);
        return std::nullopt;
    }
    if (query.number(4) != 0) {
        resultNumber(ctx, 0);
        return std::nullopt;
    }
    const auto company = query.isNumber(7) ? std::optional(query.number(7)) : std::nullopt;
    ReceivableTerms terms;
    terms.value = query.number(0);
    terms.dailyInterestPercent = query.number(1);
    terms.finePercent = query.number(2);
    terms.dueDay = query.day(3);
    QVarLengthArray<Receipt, 8> receipts;
    do {
        if (const auto day = query.day(5)) receipts.append({*day, query.number(6)});
    } while (query.next());
    sortByDay(receipts);
    resultNumber(ctx, updatedReceivableValue(terms, receipts, day.day));
    return company;
}

// VANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(sequencial_titulo_receber, data): the updated
// value at the date (updatedReceivableValue); 0 once settled (DATA_BAIXA on or before the date).
// NULL for an unknown title or a NULL argument. A statement that values many titles of a company at
// one date values its open ones from a ReceivableBook once it has asked for enough of them.
void valorAtualizado(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto key = numberArgument(argv[0], session.state());
    auto* run = bookedRun<ReceivableBook>(ctx, argv, 1, session.state());
    if (!key || !run) {
        sqlite3_result_null(ctx);
        return;
    }
    const ReceivableBook* book = run->book(session);
    if (const auto open = book ? book->openValue(*key) : std::nullopt) {
        resultNumber(ctx, *open);
        return;
    }
    if (const auto company = lookUpTitle(ctx, session, *key, run->day())) run->lookedUp(session, *company);
}

} // namespace

void registerReceivables(Session& session) {
    session.addFunction("VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO", 2, guarded<valorAtualizado>);
}

} // namespace server::objects
