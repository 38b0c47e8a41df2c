/*
 * Lays out a picture as one image run over its box, returning the box height; a null image adds
 * nothing.
 */
#include "platform/report/Image.h"

#include "platform/report/Flow.h"

namespace platform::report {

double Image::layout(LayoutContext&, QPointF origin, Flow& flow) const {
    if (!m_image.isNull()) flow.add(ImageRun{QRectF(origin, geometry().size()), m_image, m_fit, {}});
    return geometry().height();
}

} // namespace platform::report
