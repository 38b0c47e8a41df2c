#pragma once
// The average unit cost of a material's stock, moved along its movements in date order.
#include <optional>

namespace server::objects {

// The moving weighted average: an entry with a unit cost re-averages the stock on hand with what
// came in; an exit takes units out at the average and leaves it as it is. An entry without a unit
// cost (none given, or not above 0) comes in at the average, so it cannot drag it towards 0. When
// nothing is on hand (none yet, or more went out than came in) an entry's unit cost becomes the
// average: a negative stock has no cost to weigh against.
class MovingAverageCost {
public:
    void entry(double quantity, std::optional<double> unitCost);
    void exit(double quantity);

    // nullopt until an entry with a unit cost.
    std::optional<double> average() const { return m_average; }
    double onHand() const { return m_onHand; }

private:
    double m_onHand = 0;
    std::optional<double> m_average;
};

} // namespace server::objects
