#pragma once
// The open values of the payables still open at one date, read in ordered passes, company by company.
#include "KeySlots.h"
#include "ObjectSupport.h"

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
    bool read(Session& session, const DayBounds& day, double company);

    // The open value before rounding of a title open at the day, of a company read; nullopt for any
    // other key.
    std::optional<double> openValue(double key) const;

private:
    explicit PayableBook(const KeySlots& keys);

    KeySlots m_keys;
    // By slot: the open value of an open title of a company read, NaN for any other key.
    std::vector<double> m_openOfSlot;
    std::vector<double> m_companies; // read
};

} // namespace server::objects
