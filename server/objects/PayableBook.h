#pragma once
// The open values of the payables still open at one date, read in ordered passes, company by company.
#include "KeySlots.h"
#include "ObjectSupport.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server::objects {

// VALOR less the payments up to the end of the day of every title not settled by then, found by
// the title's key: the same figures as the lookup of each title alone (the same expressions, the
// payments summed by TOTAL in the same order). Any other title is looked up by itself.
class PayableBook {
public:
    // The titles of one company (CODIGO_EMPRESA), as ReceivableBook.
    using Section = double;
    // As ReceivableBook (bench/README.md).
    static constexpr qint64 kReadAtOneIn = 32;
    // The company's titles open at the day, counted along their index.
    static qint64 rowCount(Session& session, const DayBounds& day, double company);
    // No company's titles yet; nullopt when the keys are not whole numbers close enough together
    // for an array.
    static std::optional<PayableBook> open(Session& session, const DayBounds& day);
    bool has(double company) const;
    // Adds the company's open titles; false for a key that is no whole number.
    bool read(Session& session, const DayBounds& day, double company, qint64 openRows);

    // The open value before rounding of a title open at the day, of a company read; nullopt for any
    // other key.
    std::optional<double> openValue(double key) const;

private:
    static constexpr std::int32_t kNotOpen = -1;

    explicit PayableBook(const KeySlots& keys);

    KeySlots m_keys;
    std::vector<std::int32_t> m_openTitleOfSlot; // kNotOpen, or an index into m_open
    std::vector<double> m_open;
    std::vector<double> m_companies; // read
};

} // namespace server::objects
