/*
 * Lays a text element out as one text run. The box starts at the origin with the element's size,
 * and auto-size may narrow it to the measured text. The run goes to the flow only when there is
 * text to print.
 */
#include "platform/report/TextElement.h"

#include "platform/report/Flow.h"
#include "platform/report/LayoutContext.h"

namespace platform::report {

double TextElement::layout(LayoutContext& context, QPointF origin, Flow& flow) const {
    QRectF box(origin, geometry().size());
    // A zero or negative height falls back to one line of the element's font.
    if (box.height() <= 0) box.setHeight(context.metrics.lineHeight(m_style.font));
    QString content = text(context);
    // Page-variable text is not auto-sized: what would be measured is the format with "%N" in it,
    // not the number that will be printed.
    if (m_autoSize && !hasPageVariables()) {
        const double width = context.metrics.width(m_style.font, content);
        if (m_style.alignment & Qt::AlignRight)
            box.setLeft(box.right() - width);
        else if (m_style.alignment & Qt::AlignHCenter)
            box.adjust((box.width() - width) / 2, 0, -(box.width() - width) / 2, 0);
        else
            box.setWidth(width);
    }
    if (!content.isEmpty())
        flow.add(TextRun{box, std::move(content), m_style.font, m_style.alignment, m_style.color,
                         hasPageVariables()});
    // The element's own height is returned, not the box's, so a zero-height element takes no space
    // even though its run is drawn one line high.
    return geometry().height();
}

} // namespace platform::report
