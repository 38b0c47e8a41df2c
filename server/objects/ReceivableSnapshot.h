#pragma once
// Every receivable's terms and its receipts up to a day, read in two scans of the tables: what a
// statement that values a large share of the titles at one date reads once, instead of looking
// each title up in turn.
#include "ObjectSupport.h"
#include "ReceivableValuation.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace server::objects {

class ReceivableSnapshot {
public:
    struct Title {
        ReceivableTerms terms;
        bool settled = false; // DATA_BAIXA on or before the day
        std::size_t firstReceipt = 0;
        std::size_t receiptCount = 0;
    };

    ReceivableSnapshot(Session& session, const DayBounds& day);

    // nullptr for a key no title has.
    const Title* find(double key) const;
    // The title's receipts up to the day, in date order.
    std::span<const Receipt> receiptsOf(const Title& title) const;

private:
    std::unordered_map<double, Title> m_titles;
    std::vector<Receipt> m_receipts;
};

} // namespace server::objects
