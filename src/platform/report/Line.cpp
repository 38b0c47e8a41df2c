/*
 * Lays out a rule as one line run from the box origin, across its width or down its height by
 * direction, and always returns the box height.
 */
#include "platform/report/Line.h"

#include "platform/report/Flow.h"

namespace platform::report {

double Line::layout(LayoutContext&, QPointF origin, Flow& flow) const {
    const QPointF end = m_direction == Direction::Horizontal ? origin + QPointF(geometry().width(), 0)
                                                             : origin + QPointF(0, geometry().height());
    flow.add(LineRun{QLineF(origin, end), m_weightPt, m_color});
    return geometry().height();
}

} // namespace platform::report
