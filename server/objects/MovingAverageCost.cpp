/*
 * Tracks stock on hand and its weighted average; entry() adds the quantity before checking the
 * cost, so entries without a cost still weigh in later averages.
 */
#include "MovingAverageCost.h"

namespace server::objects {

void MovingAverageCost::entry(double quantity, std::optional<double> unitCost) {
    const double before = m_onHand;
    m_onHand += quantity;
    if (!unitCost || *unitCost <= 0) return;
    if (m_average && before > 0 && m_onHand > 0)
        m_average = (before * *m_average + quantity * *unitCost) / m_onHand;
    else
        m_average = unitCost;
}

void MovingAverageCost::exit(double quantity) {
    m_onHand -= quantity;
}

} // namespace server::objects
