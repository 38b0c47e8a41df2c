#pragma once
// Every receivable as one statement values them at one date, read in two ordered passes.
#include "KeySlots.h"
#include "ObjectSupport.h"
#include "ReceivableValuation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server::objects {

// The titles' terms and their receipts up to the end of the day in flat arrays indexed by the
// title's key, each title's receipts in date order beside those of the next title. A title is
// valued from it exactly as by its own lookup (the same rows in the same order, the same valuation).
class ReceivableBook {
public:
    // Reading every title costs about as much as looking up a sixteenth of them one by one
    // (bench/README.md); reading at half that keeps a statement that values most from paying more
    // for the lookups than for the read.
    static constexpr qint64 kLookupsPerRead = 32;
    static qint64 rowCount(Session& session);
    // nullopt when the keys are not whole numbers close enough together for an array.
    static std::optional<ReceivableBook> read(Session& session, const DayBounds& day);

    enum class Standing : std::uint8_t { Unknown, Settled, Open };
    Standing standing(double key) const;
    // The updated value at the day of a title whose standing is Open.
    double openValue(double key) const;

private:
    explicit ReceivableBook(const KeySlots& keys, qint64 day);

    KeySlots m_slots;
    qint64 m_day;
    std::vector<Standing> m_standing;
    std::vector<ReceivableTerms> m_terms;
    // The receipts of the title in slot s are m_receipts[m_firstReceipt[s] .. m_firstReceipt[s + 1]).
    std::vector<std::uint32_t> m_firstReceipt;
    std::vector<Receipt> m_receipts;
};

} // namespace server::objects
