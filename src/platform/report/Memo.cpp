/*
 * Wraps the memo's text, fixed or read through the context's row source, into lines of the font's
 * line height, with one text run per non-empty line.
 */
#include "platform/report/Memo.h"

#include "platform/report/Flow.h"
#include "platform/report/LayoutContext.h"

#include <algorithm>

namespace platform::report {

double Memo::layout(LayoutContext& context, QPointF origin, Flow& flow) const {
    const QString content = m_pipeline ? context.source(*m_pipeline).displayText(m_field) : m_text;
    const double lineHeight = context.metrics.lineHeight(m_style.font);
    const double width = geometry().width();
    double y = origin.y();
    if (!content.isEmpty()) {
        for (QString& line : context.metrics.wrap(m_style.font, content, width)) {
            if (!line.isEmpty())
                flow.add(TextRun{QRectF(origin.x(), y, width, lineHeight), std::move(line), m_style.font,
                                 m_style.alignment, m_style.color, false});
            // Blank lines still advance y, so empty lines keep their space.
            y += lineHeight;
        }
    }
    // The memo is never shorter than its box. For example, five 4 mm lines in a 12 mm box give 20
    // mm.
    return std::max(geometry().height(), y - origin.y());
}

} // namespace platform::report
