#pragma once
// The receivables still open at one date, as one statement values them, read in ordered passes.
#include "KeySlots.h"
#include "ObjectSupport.h"
#include "ReceivableValuation.h"

#include <optional>
#include <vector>

namespace server::objects {

// The updated values at the end of the day of the titles not settled by then, read company by company
// with their receipts up to the day and found by the title's key. A title is valued here exactly as
// by its own lookup: the same rows in the same order, the same valuation. A statement that values
// the open titles (as the reports do, which leave the settled ones out) finds all of them here; any
// other title is looked up by itself.
class ReceivableBook {
public:
    // The titles of one company (CODIGO_EMPRESA): a report for one company reads only its own.
    using Section = double;
    // Reading the open titles costs roughly as much as looking up a sixth of them one by one
    // (bench/README.md). Reports value most of them, so a company's titles are read early, at a
    // thirty-second: a statement that values few pays at most its lookups and one read.
    static constexpr qint64 kReadAtOneIn = 32;
    // The company's titles open at the day, counted along their index.
    static qint64 rowCount(Session& session, const DayBounds& day, double company);
    // No company's titles yet; nullopt when the keys are not whole numbers close enough together
    // for an array.
    static std::optional<ReceivableBook> open(Session& session, const DayBounds& day);
    bool has(double company) const;
    // Adds the company's open titles; false for a key that is no whole number.
    bool read(Session& session, const DayBounds& day, double company);

    // The updated value at the day of a title open then, of a company read; nullopt for any other key.
    std::optional<double> openValue(double key) const;

private:
    ReceivableBook(const KeySlots& keys, qint64 day);

    KeySlots m_keys;
    qint64 m_day;
    // By slot: the value of an open title of a company read, NaN for any other key. A title whose
    // valuation gives NaN is looked up, to the same figure.
    std::vector<double> m_valueOfSlot;
    std::vector<double> m_companies; // read
};

} // namespace server::objects
