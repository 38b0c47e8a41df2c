#include "ReceivableBook.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace server::objects {
namespace {

constexpr const char* kKeyRange =
    "SELECT (SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM VANTO_FIN__TITULO_RECEBER), "
    "       (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM VANTO_FIN__TITULO_RECEBER), "
    "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER)";

// The titles of a company that the lookup in Receivables.cpp does not find settled (DATA_BAIXA on
// or before the day) and their receipts up to the day, as the lookup reads them: one row per receipt
// (a title without any gives one row with a NULL receipt), a title's rows together, its receipts in
// the order of their covering index. The titles come from their covering index on DATA_BAIXA and the
// company, in two ranges.
constexpr const char* kOpenTitlesWithReceipts =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
    "       r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO "
    "  FROM VANTO_FIN__TITULO_RECEBER t "
    "  LEFT JOIN VANTO_FIN__RECEBIMENTO_TITULO r "
    "    ON r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER AND r.DATA_RECEBIMENTO <= ?1 "
    " WHERE t.DATA_BAIXA IS NULL AND t.CODIGO_EMPRESA = ?2 "
    "UNION ALL "
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
    "       r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO "
    "  FROM VANTO_FIN__TITULO_RECEBER t "
    "  LEFT JOIN VANTO_FIN__RECEBIMENTO_TITULO r "
    "    ON r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER AND r.DATA_RECEBIMENTO <= ?1 "
    " WHERE t.DATA_BAIXA > ?1 AND t.CODIGO_EMPRESA = ?2";

constexpr const char* kOpenCount = "SELECT (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER t "
                                   "         WHERE t.DATA_BAIXA IS NULL AND t.CODIGO_EMPRESA = ?2) + "
                                   "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER t "
                                   "         WHERE t.DATA_BAIXA > ?1 AND t.CODIGO_EMPRESA = ?2)";

} // namespace

ReceivableBook::ReceivableBook(const KeySlots& keys, qint64 day)
    : m_keys(keys), m_day(day),
      m_valueOfSlot(std::size_t(keys.size()), std::numeric_limits<double>::quiet_NaN()) {}

qint64 ReceivableBook::rowCount(Session& session, const DayBounds& day, double company) {
    OwnStatement count(session, kOpenCount);
    count.bindDate(1, day.end);
    count.bindNumber(2, company);
    return count.next() ? qint64(count.number(0)) : 0;
}

std::optional<ReceivableBook> ReceivableBook::open(Session& session, const DayBounds& day) {
    const auto keys = KeySlots::ofTable(session, kKeyRange);
    if (!keys) return std::nullopt;
    return ReceivableBook(*keys, day.day);
}

bool ReceivableBook::has(double company) const {
    return std::find(m_companies.begin(), m_companies.end(), company) != m_companies.end();
}

bool ReceivableBook::read(Session& session, const DayBounds& day, double company) {
    OwnStatement rows(session, kOpenTitlesWithReceipts);
    rows.bindDate(1, day.end);
    rows.bindNumber(2, company);
    // The title being read: its rows come together, one per receipt.
    qint64 titleSlot = -1;
    ReceivableTerms terms;
    QVarLengthArray<Receipt, 8> receipts;
    const auto closeTitle = [&] {
        if (titleSlot < 0) return;
        sortByDay(receipts);
        m_valueOfSlot[std::size_t(titleSlot)] = updatedReceivableValue(terms, receipts, m_day);
    };
    while (rows.next()) {
        const qint64 slot = rows.isNull(0) ? -1 : m_keys.slot(rows.number(0));
        if (slot < 0) return false; // a key that is no whole number
        if (slot != titleSlot) {
            closeTitle();
            titleSlot = slot;
            terms.value = rows.number(1);
            terms.dailyInterestPercent = rows.number(2);
            terms.finePercent = rows.number(3);
            terms.dueDay = rows.day(4);
            receipts.clear();
        }
        if (const auto receiptDay = rows.day(5)) receipts.append({*receiptDay, rows.number(6)});
    }
    closeTitle();
    m_companies.push_back(company);
    return true;
}

std::optional<double> ReceivableBook::openValue(double key) const {
    const qint64 slot = m_keys.slot(key);
    if (slot < 0) return std::nullopt;
    const double value = m_valueOfSlot[std::size_t(slot)];
    if (std::isnan(value)) return std::nullopt;
    return value;
}

} // namespace server::objects
