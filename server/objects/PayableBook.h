#pragma once
// Every payable's open value at one date, read in two ordered passes.
#include "KeySlots.h"
#include "ObjectSupport.h"

#include <optional>
#include <vector>

namespace server::objects {

// VALOR less the payments up to the end of the day, or 0 once settled, in a flat array indexed by
// the title's key: the same figures as the lookup of each title alone (the same expressions, the
// payments summed by TOTAL in the same order).
class PayableBook {
public:
    // Reading every title costs about as much as looking up a sixteenth of them one by one
    // (bench/README.md); reading at half that keeps a statement that values most from paying more
    // for the lookups than for the read.
    static constexpr qint64 kLookupsPerRead = 32;
    static qint64 rowCount(Session& session);
    // nullopt when the keys are not whole numbers close enough together for an array.
    static std::optional<PayableBook> read(Session& session, const DayBounds& day);

    // The open value before rounding; nullopt for an unknown title.
    std::optional<double> openValue(double key) const;

private:
    explicit PayableBook(const KeySlots& keys);

    KeySlots m_slots;
    std::vector<bool> m_known;
    std::vector<double> m_open;
};

} // namespace server::objects
