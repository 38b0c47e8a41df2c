#pragma once
// The stock of every material at one date, read in one ordered pass over its movements.
#include "ObjectSupport.h"

#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace server::objects {

// Each material's quantity per warehouse and its moving average cost per company at the end of the
// day, found by their keys: the same figures as each material looked up alone (Stock.cpp). The
// movements are walked once, in the order they happened, as the average cost's lookup walks them;
// the lookup of a quantity sums them in another order, so the book answers a quantity only where the
// sum is exact whatever the order (whole numbers, as stock is counted) and leaves any other to it.
class StockBook {
public:
    // A report values every material of every warehouse it lists: the book is read once the statement
    // has asked for a thirty-second of the stock's materials and warehouses. A lookup runs statements
    // of its own (about 68,000 instructions for the two functions); the book reads each movement once,
    // in about 2,600 (bench/README.md).
    static constexpr qint64 kReadAtOneIn = 32;
    // The book is read whole: each material's walk crosses every company's warehouses.
    using Section = std::monostate;
    // The materials kept per warehouse (what a report values).
    static qint64 rowCount(Session& session, const DayBounds& day, Section);
    static std::optional<StockBook> open(Session& session, const DayBounds& day);
    bool has(Section) const { return m_read; }
    bool read(Session& session, const DayBounds& day, Section);

    // Entries less exits of the material in the warehouse up to the day (0 without movements);
    // nullopt when the book cannot tell it to the last bit.
    std::optional<double> quantity(double material, double warehouse) const;
    // The material's moving average cost over the company's warehouses; nullopt until an entry with a
    // unit cost.
    std::optional<double> averageCost(double material, double company) const;

private:
    using Key = std::pair<double, double>;
    struct Quantity {
        double sum = 0;
        bool exact = true;
    };
    std::map<Key, Quantity> m_quantities; // (material, warehouse)
    std::map<Key, double> m_averages;     // (material, company), only where there is one
    bool m_read = false;
};

} // namespace server::objects
