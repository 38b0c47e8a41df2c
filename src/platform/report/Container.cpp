/*
 * Lays out a container's elements in the order they were added. An element placed below another
 * moves down by that element's own shift plus its growth, and the result is how far the laid-out
 * content reaches past the designed bottom.
 */
#include "platform/report/Container.h"

#include <QVarLengthArray>
#include <algorithm>

namespace platform::report {

double Container::layoutElements(LayoutContext& context, QPointF origin, Flow& flow) const {
    // How far each element moved down and how much it grew, for the elements placed below it.
    QVarLengthArray<double, 32> moved(qsizetype(m_elements.size()), 0.0);
    QVarLengthArray<double, 32> grown(qsizetype(m_elements.size()), 0.0);
    double designedBottom = 0;
    double laidBottom = 0;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const Element& element = *m_elements[i];
        const QRectF designed = element.geometry();
        designedBottom = std::max(designedBottom, designed.bottom());
        // The element named as above is searched for only among earlier elements. If it is not
        // found, or was added later, this element is not moved.
        if (const Element* above = element.placedBelow()) {
            for (std::size_t j = 0; j < i; ++j)
                if (m_elements[j].get() == above)
                    moved[qsizetype(i)] = moved[qsizetype(j)] + grown[qsizetype(j)];
        }
        // A hidden element still counts toward the designed bottom. Its growth stays 0, so
        // elements placed below it take on only its shift.
        if (!element.isVisible()) continue;
        const double top = designed.top() + moved[qsizetype(i)];
        const double height = element.layout(context, origin + QPointF(designed.left(), top), flow);
        // Shrinking never counts as growth: an element laid out shorter than designed passes on no
        // negative shift.
        grown[qsizetype(i)] = std::max(0.0, height - designed.height());
        laidBottom = std::max(laidBottom, top + std::max(height, designed.height()));
    }
    // Example: another element sets the designed bottom at 20 mm, and a text designed at top 12
    // with height 5 lays out at 11 mm high. Its laid bottom is 23, so the result is 3.
    return std::max(0.0, laidBottom - designedBottom);
}

} // namespace platform::report
