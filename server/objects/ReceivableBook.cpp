#include "ReceivableBook.h"

#include <limits>

namespace server::objects {
namespace {

constexpr const char* kCount = "SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER";

constexpr const char* kKeyRange =
    "SELECT (SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM VANTO_FIN__TITULO_RECEBER), "
    "       (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM VANTO_FIN__TITULO_RECEBER), "
    "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER)";

// The columns and the settlement test of the lookup in Receivables.cpp, for every title.
constexpr const char* kTitles =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
    "       t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?1 "
    "  FROM VANTO_FIN__TITULO_RECEBER t";

// The receipts up to the day in the order of their covering index, the order in which the lookup
// reads a title's receipts.
constexpr const char* kReceipts =
    "SELECT r.SEQUENCIAL_TITULO_RECEBER, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO "
    "  FROM VANTO_FIN__RECEBIMENTO_TITULO r "
    " WHERE r.DATA_RECEBIMENTO <= ?1 "
    " ORDER BY r.SEQUENCIAL_TITULO_RECEBER, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO";

} // namespace

ReceivableBook::ReceivableBook(const KeySlots& keys, qint64 day)
    : m_slots(keys), m_day(day), m_standing(std::size_t(keys.size()), Standing::Unknown),
      m_terms(std::size_t(keys.size())), m_firstReceipt(std::size_t(keys.size()) + 1, 0) {}

qint64 ReceivableBook::rowCount(Session& session) {
    OwnStatement count(session, kCount);
    return count.next() ? qint64(count.number(0)) : 0;
}

std::optional<ReceivableBook> ReceivableBook::read(Session& session, const DayBounds& day) {
    const auto keys = KeySlots::ofTable(session, kKeyRange);
    if (!keys) return std::nullopt;
    ReceivableBook book(*keys, day.day);

    OwnStatement titles(session, kTitles);
    titles.bindDate(1, day.end);
    while (titles.next()) {
        const qint64 slot = keys->slot(titles.number(0));
        if (slot < 0 || titles.isNull(0)) return std::nullopt; // a key that is no whole number
        if (titles.number(5) != 0) {
            book.m_standing[std::size_t(slot)] = Standing::Settled;
            continue;
        }
        book.m_standing[std::size_t(slot)] = Standing::Open;
        ReceivableTerms& terms = book.m_terms[std::size_t(slot)];
        terms.value = titles.number(1);
        terms.dailyInterestPercent = titles.number(2);
        terms.finePercent = titles.number(3);
        terms.dueDay = titles.day(4);
    }

    // Receipts come grouped by title in key order; each group ends where the next title's begins.
    OwnStatement receipts(session, kReceipts);
    receipts.bindDate(1, day.end);
    qint64 lastSlot = -1;
    const auto closeTitlesUpTo = [&](qint64 slot) {
        for (qint64 s = lastSlot + 1; s <= slot; ++s)
            book.m_firstReceipt[std::size_t(s)] = std::uint32_t(book.m_receipts.size());
    };
    std::size_t groupStart = 0;
    const auto sortGroup = [&] {
        sortByDay(std::span<Receipt>(book.m_receipts).subspan(groupStart));
    };
    while (receipts.next()) {
        const qint64 slot = receipts.isNull(0) ? -1 : keys->slot(receipts.number(0));
        if (slot < 0 || book.m_standing[std::size_t(slot)] != Standing::Open) continue;
        const auto receiptDay = receipts.day(1);
        if (!receiptDay) continue;
        if (slot != lastSlot) {
            sortGroup();
            closeTitlesUpTo(slot);
            lastSlot = slot;
            groupStart = book.m_receipts.size();
        }
        if (book.m_receipts.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        book.m_receipts.push_back({*receiptDay, receipts.number(2)});
    }
    sortGroup();
    closeTitlesUpTo(keys->size());
    return book;
}

ReceivableBook::Standing ReceivableBook::standing(double key) const {
    const qint64 slot = m_slots.slot(key);
    return slot < 0 ? Standing::Unknown : m_standing[std::size_t(slot)];
}

double ReceivableBook::openValue(double key) const {
    const auto slot = std::size_t(m_slots.slot(key));
    const std::span<const Receipt> receipts(m_receipts.data() + m_firstReceipt[slot],
                                            m_receipts.data() + m_firstReceipt[slot + 1]);
    return updatedReceivableValue(m_terms[slot], receipts, m_day);
}

} // namespace server::objects
