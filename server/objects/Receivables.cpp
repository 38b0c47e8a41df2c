#include "ObjectSupport.h"
#include "Packages.h"
#include "ReceivableSnapshot.h"
#include "ReceivableValuation.h"

#include <QVarLengthArray>
#include <algorithm>
#include <memory>

namespace server::objects {
namespace {

// The title and its receipts up to and including the day, one row per receipt (a title without
// any gives one row with a NULL receipt), the receipts read from their covering index.
constexpr const char* kTitleWithReceipts =
    "SELECT t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
    "       t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?2, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO "
    "  FROM VANTO_FIN__TITULO_RECEBER t "
    "  LEFT JOIN VANTO_FIN__RECEBIMENTO_TITULO r "
    "    ON r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER AND r.DATA_RECEBIMENTO <= ?2 "
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = ?1";

// An estimate of the number of titles that costs one step down the table (rowids only grow).
constexpr const char* kTitleCountEstimate = "SELECT MAX(rowid) FROM VANTO_FIN__TITULO_RECEBER";

std::optional<double> lookUpValue(Session& session, double key, const DayBounds& day) {
    OwnStatement query(session, kTitleWithReceipts);
    query.bindNumber(1, key);
    query.bindDate(2, day.end);
    if (!query.next()) return std::nullopt;
    if (query.number(4) != 0) return 0;
    ReceivableTerms terms;
    terms.value = query.number(0);
    terms.dailyInterestPercent = query.number(1);
    terms.finePercent = query.number(2);
    terms.dueDay = query.day(3);
    QVarLengthArray<Receipt, 8> receipts;
    do {
        if (const auto receiptDay = query.day(5)) receipts.append({*receiptDay, query.number(6)});
    } while (query.next());
    std::sort(receipts.begin(), receipts.end(),
              [](const Receipt& a, const Receipt& b) { return a.day < b.day; });
    return updatedReceivableValue(terms, receipts, day.day);
}

// One run of a statement that values titles at the same date. Each title is looked up on its own
// until the run has valued a tenth of the titles: a report that goes on past that values most of
// them, and reading them all at once (ReceivableSnapshot) then costs less than the lookups left.
class ValuationRun {
public:
    explicit ValuationRun(const DayBounds& day) : m_day(day) {}

    std::optional<double> value(Session& session, double key) {
        if (!m_snapshot && ++m_calls >= switchOver(session))
            m_snapshot = std::make_unique<ReceivableSnapshot>(session, m_day);
        if (!m_snapshot) return lookUpValue(session, key, m_day);
        const ReceivableSnapshot::Title* title = m_snapshot->find(key);
        if (!title) return std::nullopt;
        if (title->settled) return 0;
        return updatedReceivableValue(title->terms, m_snapshot->receiptsOf(*title), m_day.day);
    }

private:
    static constexpr qint64 kFewestCallsForSnapshot = 1000;

    qint64 switchOver(Session& session) {
        if (m_switchOver == 0) {
            OwnStatement count(session, kTitleCountEstimate);
            count.next();
            m_switchOver = std::max(kFewestCallsForSnapshot, qint64(count.number(0)) / 10);
        }
        return m_switchOver;
    }

    DayBounds m_day;
    qint64 m_calls = 0;
    qint64 m_switchOver = 0;
    std::unique_ptr<ReceivableSnapshot> m_snapshot;
};

// VANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(sequencial_titulo_receber, data): the updated
// value at the date (updatedReceivableValue); 0 once settled (DATA_BAIXA on or before the date).
// NULL for an unknown title or a NULL argument.
void valorAtualizado(sqlite3_context* ctx, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    const auto key = numberArgument(argv[0], session.state());
    // A run lives with the date while the date stays the same for the statement (SQLite drops it
    // otherwise, and each call starts its own).
    auto* run = static_cast<ValuationRun*>(sqlite3_get_auxdata(ctx, 1));
    std::unique_ptr<ValuationRun> started;
    if (!run) {
        const auto day = dayOf(argv[1], session.state());
        if (!day) {
            sqlite3_result_null(ctx);
            return;
        }
        started = std::make_unique<ValuationRun>(*day);
        run = started.get();
    }
    const auto value = key ? run->value(session, *key) : std::nullopt;
    if (value)
        resultNumber(ctx, *value);
    else
        sqlite3_result_null(ctx);
    // Last: SQLite may free the run at once.
    if (started)
        sqlite3_set_auxdata(ctx, 1, started.release(), [](void* p) { delete static_cast<ValuationRun*>(p); });
}

} // namespace

void registerReceivables(Session& session) {
    session.addFunction("VANTO_FIN__PKG_TITULO_RECEBER__VALOR_ATUALIZADO", 2, guarded<valorAtualizado>);
}

} // namespace server::objects
