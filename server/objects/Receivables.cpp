#include "ObjectSupport.h"
#include "Packages.h"

#include <algorithm>

namespace server::objects {
namespace {

// What a receivable owes at a date, as stored.
struct ReceivableAtDate {
    double value = 0;         // VALOR, the original value
    double dailyInterest = 0; // TAXA_JUROS_DIA, percent of the value per day overdue
    double finePercent = 0;   // PERCENTUAL_MULTA, percent of the value, once overdue
    int daysOverdue = 0;      // calendar days from the due date to the date, 0 when not overdue
    double received = 0;      // receipts up to and including the date
    bool settled = false;     // DATA_BAIXA on or before the date
};

// The updated value: the original value plus the fine and the simple interest for the days
// overdue, less what was received; nothing once the title is settled. Rounded to cents.
double updatedValue(const ReceivableAtDate& t) {
    if (t.settled) return 0;
    double charges = 0;
    if (t.daysOverdue > 0)
        charges = t.value * t.finePercent / 100 + t.value * t.dailyInterest / 100 * t.daysOverdue;
    return roundDecimal(t.value + charges - t.received, 2);
}

// VANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(sequencial_titulo_receber, data): NULL for an
// unknown title or a NULL argument.
void valorAtualizado(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto args = keyAtDateArguments(argv, session.state());
    if (!args) {
        sqlite3_result_null(ctx);
        return;
    }
    OwnStatement query(session, "SELECT t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
                                "       (SELECT TOTAL(r.VALOR_RECEBIDO) FROM VANTO_FIN__RECEBIMENTO_TITULO r "
                                "         WHERE r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER "
                                "           AND r.DATA_RECEBIMENTO <= ?2), "
                                "       t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?2 "
                                "  FROM VANTO_FIN__TITULO_RECEBER t WHERE t.SEQUENCIAL_TITULO_RECEBER = ?1");
    query.bindNumber(1, args->key);
    query.bindDate(2, endOfDay(args->date));
    if (!query.next()) {
        sqlite3_result_null(ctx);
        return;
    }
    ReceivableAtDate receivable;
    receivable.value = query.number(0);
    receivable.dailyInterest = query.number(1);
    receivable.finePercent = query.number(2);
    if (const auto due = query.date(3)) // calendar days: the times of day do not count
        receivable.daysOverdue = int(std::max<qint64>(0, due->date().daysTo(args->date.date())));
    receivable.received = query.number(4);
    receivable.settled = query.number(5) != 0;
    resultNumber(ctx, updatedValue(receivable));
}

} // namespace

void registerReceivables(Session& session) {
    session.addFunction("VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO", 2, guarded<valorAtualizado>);
}

} // namespace server::objects
