#pragma once
// The receivables still open at one date, as one statement values them, read in ordered passes.
#include "KeySlots.h"
#include "ObjectSupport.h"
#include "ReceivableValuation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server::objects {

// The terms of the titles not settled by the end of the day and their receipts up to it, in flat
// arrays found by the title's key, each title's receipts in date order. A title is valued from it
// exactly as by its own lookup: the same rows in the same order, the same valuation. A statement
// that values the open titles (as the reports do, which leave the settled ones out) finds all of
// them here; any other title is looked up by itself.
class ReceivableBook {
public:
    // Reading the open titles costs roughly as much as looking up a sixth of them one by one
    // (bench/README.md). Reports value most of them, so the book is read early, at a thirty-second:
    // a statement that values few pays at most its lookups and one read.
    static constexpr qint64 kReadAtOneIn = 32;
    // The titles open at the day, counted along their index.
    static qint64 rowCount(Session& session, const DayBounds& day);
    // nullopt when the keys are not whole numbers close enough together for an array.
    static std::optional<ReceivableBook> read(Session& session, const DayBounds& day, qint64 openRows);

    // The updated value at the day of a title open then; nullopt for any other key.
    std::optional<double> openValue(double key) const;

private:
    struct OpenTitle {
        ReceivableTerms terms;
        std::uint32_t firstReceipt = 0;
        std::uint32_t receiptCount = 0;
    };
    static constexpr std::int32_t kNotOpen = -1;

    ReceivableBook(const KeySlots& keys, qint64 day);

    KeySlots m_keys;
    qint64 m_day;
    std::vector<std::int32_t> m_openTitleOfSlot; // kNotOpen, or an index into m_open
    std::vector<OpenTitle> m_open;
    std::vector<Receipt> m_receipts;
};

} // namespace server::objects
