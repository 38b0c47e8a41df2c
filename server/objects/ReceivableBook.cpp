#include "ReceivableBook.h"

#include <limits>

namespace server::objects {
namespace {

constexpr const char* kKeyRange =
    "SELECT (SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM VANTO_FIN__TITULO_RECEBER), "
    "       (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM VANTO_FIN__TITULO_RECEBER), "
    "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER)";

// The titles the lookup in Receivables.cpp does not find settled (DATA_BAIXA on or before the day),
// with its columns, read from their covering index in two ranges.
constexpr const char* kOpenTitles =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO "
    "  FROM VANTO_FIN__TITULO_RECEBER t WHERE t.DATA_BAIXA IS NULL "
    "UNION ALL "
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO "
    "  FROM VANTO_FIN__TITULO_RECEBER t WHERE t.DATA_BAIXA > ?1";

constexpr const char* kOpenCount =
    "SELECT (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE t.DATA_BAIXA IS NULL) + "
    "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_RECEBER t WHERE t.DATA_BAIXA > ?1)";

// The receipts up to the day in the order of their covering index, the order in which the lookup
// reads a title's receipts.
constexpr const char* kReceipts =
    "SELECT r.SEQUENCIAL_TITULO_RECEBER, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO "
    "  FROM VANTO_FIN__RECEBIMENTO_TITULO r "
    " WHERE r.DATA_RECEBIMENTO <= ?1 "
    " ORDER BY r.SEQUENCIAL_TITULO_RECEBER, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO";

} // namespace

ReceivableBook::ReceivableBook(const KeySlots& keys, qint64 day)
    : m_keys(keys), m_day(day), m_openTitleOfSlot(std::size_t(keys.size()), kNotOpen) {}

qint64 ReceivableBook::rowCount(Session& session, const DayBounds& day) {
    OwnStatement count(session, kOpenCount);
    count.bindDate(1, day.end);
    return count.next() ? qint64(count.number(0)) : 0;
}

std::optional<ReceivableBook> ReceivableBook::read(Session& session, const DayBounds& day) {
    const auto keys = KeySlots::ofTable(session, kKeyRange);
    if (!keys) return std::nullopt;
    ReceivableBook book(*keys, day.day);

    OwnStatement titles(session, kOpenTitles);
    titles.bindDate(1, day.end);
    while (titles.next()) {
        const qint64 slot = titles.isNull(0) ? -1 : keys->slot(titles.number(0));
        if (slot < 0 || book.m_open.size() >= std::size_t(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt; // a key that is no whole number
        book.m_openTitleOfSlot[std::size_t(slot)] = std::int32_t(book.m_open.size());
        OpenTitle& open = book.m_open.emplace_back();
        open.terms.value = titles.number(1);
        open.terms.dailyInterestPercent = titles.number(2);
        open.terms.finePercent = titles.number(3);
        open.terms.dueDay = titles.day(4);
    }

    // Receipts come grouped by title, each group in the order the lookup reads them.
    OwnStatement receipts(session, kReceipts);
    receipts.bindDate(1, day.end);
    OpenTitle* group = nullptr;
    qint64 groupSlot = -1;
    const auto closeGroup = [&] {
        if (!group) return;
        group->receiptCount = std::uint32_t(book.m_receipts.size() - group->firstReceipt);
        sortByDay(std::span<Receipt>(book.m_receipts).subspan(group->firstReceipt));
    };
    while (receipts.next()) {
        const qint64 slot = receipts.isNull(0) ? -1 : keys->slot(receipts.number(0));
        if (slot < 0) continue;
        const std::int32_t open = book.m_openTitleOfSlot[std::size_t(slot)];
        if (open == kNotOpen) continue;
        const auto receiptDay = receipts.day(1);
        if (!receiptDay) continue;
        if (slot != groupSlot) {
            closeGroup();
            if (book.m_receipts.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
            group = &book.m_open[std::size_t(open)];
            group->firstReceipt = std::uint32_t(book.m_receipts.size());
            groupSlot = slot;
        }
        book.m_receipts.push_back({*receiptDay, receipts.number(2)});
    }
    closeGroup();
    return book;
}

std::optional<double> ReceivableBook::openValue(double key) const {
    const qint64 slot = m_keys.slot(key);
    if (slot < 0) return std::nullopt;
    const std::int32_t open = m_openTitleOfSlot[std::size_t(slot)];
    if (open == kNotOpen) return std::nullopt;
    const OpenTitle& title = m_open[std::size_t(open)];
    return updatedReceivableValue(
        title.terms, std::span<const Receipt>(m_receipts).subspan(title.firstReceipt, title.receiptCount), m_day);
}

} // namespace server::objects
