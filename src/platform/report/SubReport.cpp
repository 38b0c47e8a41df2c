#include "platform/report/SubReport.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Flow.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/RowSnapshot.h"

#include <algorithm>

namespace platform::report {

double SubReport::layout(LayoutContext& context, QPointF origin, Flow& flow) const {
    // The sub-report reads its pipeline's current row, even when that pipeline is the master whose
    // last row a group footer is otherwise showing.
    const RowOverride live(context, *m_pipeline, nullptr);
    double y = origin.y();
    Flow bandFlow;
    const auto printBand = [&](const Band& band, const QVariant& link = QVariant()) {
        const double top = y;
        y += band.layout(context, QPointF(origin.x(), y), bandFlow);
        if (link.isValid() && y > top)
            bandFlow.add(LinkRun{QRectF(origin.x(), top, geometry().width(), y - top), link});
        for (Block& block : bandFlow.takeBlocks())
            flow.addBlock(std::move(block));
    };
    printBand(m_title);
    // The summary shows the last row, as the pipeline leaves it once past the end.
    RowSnapshot lastRow;
    bool hasRows = false;
    for (m_pipeline->first(); !m_pipeline->eof(); m_pipeline->next()) {
        printBand(m_detail, m_detailLink ? m_detailLink(*m_pipeline) : QVariant());
        lastRow.capture(*m_pipeline);
        hasRows = true;
    }
    const RowOverride summaryRow(context, *m_pipeline, hasRows ? &lastRow : nullptr);
    printBand(m_summary);
    return std::max(geometry().height(), y - origin.y());
}

} // namespace platform::report
