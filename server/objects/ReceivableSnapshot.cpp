/*
 * Builds a snapshot in two table scans. It reads every title's terms into a map keyed by title
 * key, then reads the receipts up to the day, sorted by title and then by date, into one shared
 * vector. Each title records where its contiguous run of receipts starts and how many there are.
 * After construction, find and receiptsOf answer without further queries, and receipts of titles
 * not in the map are skipped.
 */
#include "ReceivableSnapshot.h"

namespace server::objects {
namespace {

constexpr const char* kTitles =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.TAXA_JUROS_DIA, t.PERCENTUAL_MULTA, t.DATA_VENCIMENTO, "
    "       t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?1 "
    "  FROM VANTO_FIN__TITULO_RECEBER t";

// In the order of their covering index: by title, then by date.
constexpr const char* kReceipts = "SELECT r.SEQUENCIAL_TITULO_RECEBER, r.DATA_RECEBIMENTO, r.VALOR_RECEBIDO "
                                  "  FROM VANTO_FIN__RECEBIMENTO_TITULO r WHERE r.DATA_RECEBIMENTO <= ?1 "
                                  " ORDER BY r.SEQUENCIAL_TITULO_RECEBER, r.DATA_RECEBIMENTO";

} // namespace

ReceivableSnapshot::ReceivableSnapshot(Session& session, const DayBounds& day) {
    {
        OwnStatement titles(session, kTitles);
        titles.bindDate(1, day.end);
        while (titles.next()) {
            // operator[] inserts the title on first sight.
            Title& title = m_titles[titles.number(0)];
            title.terms.value = titles.number(1);
            title.terms.dailyInterestPercent = titles.number(2);
            title.terms.finePercent = titles.number(3);
            title.terms.dueDay = titles.day(4);
            title.settled = titles.number(5) != 0;
        }
    }
    OwnStatement receipts(session, kReceipts);
    receipts.bindDate(1, day.end);
    Title* current = nullptr;
    double currentKey = 0;
    while (receipts.next()) {
        const double key = receipts.number(0);
        // The rows come grouped by title, so the map is searched only when the key changes.
        // firstReceipt is then the vector's size, which makes the title's receipts contiguous from
        // there.
        if (!current || key != currentKey) {
            const auto it = m_titles.find(key);
            current = it == m_titles.end() ? nullptr : &it->second;
            currentKey = key;
            if (current) current->firstReceipt = m_receipts.size();
        }
        if (!current) continue; // a receipt of no known title
        // A receipt without a readable day is neither stored nor counted, so receiptCount matches
        // what was pushed.
        if (const auto receiptDay = receipts.day(1)) {
            m_receipts.push_back({*receiptDay, receipts.number(2)});
            ++current->receiptCount;
        }
    }
}

const ReceivableSnapshot::Title* ReceivableSnapshot::find(double key) const {
    const auto it = m_titles.find(key);
    return it == m_titles.end() ? nullptr : &it->second;
}

std::span<const Receipt> ReceivableSnapshot::receiptsOf(const Title& title) const {
    // For example, firstReceipt 3 with receiptCount 2 gives elements 3 and 4. A title without
    // receipts has a count of 0 and gets an empty span.
    return std::span<const Receipt>(m_receipts).subspan(title.firstReceipt, title.receiptCount);
}

} // namespace server::objects
