/*
 * Lays a Shape out as one rectangle run at its origin and reports its own fixed height.
 */
#include "platform/report/Shape.h"

#include "platform/report/Flow.h"

namespace platform::report {

double Shape::layout(LayoutContext&, QPointF origin, Flow& flow) const {
    flow.add(RectRun{QRectF(origin, geometry().size()), m_fill, m_border, m_borderWidthPt});
    return geometry().height();
}

} // namespace platform::report
