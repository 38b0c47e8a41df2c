#include "platform/report/SubReport.h"

#include "platform/report/Flow.h"
#include "platform/report/LayoutContext.h"

#include <algorithm>

namespace platform::report {

namespace {

// The sub-report reads its own pipeline's current row, even when that pipeline is the master
// whose last row a group footer is otherwise showing.
class LivePipelineScope {
public:
    LivePipelineScope(LayoutContext& context, const DataPipeline& pipeline)
        : m_context(context), m_saved(context.masterStandIn) {
        if (&pipeline == context.master) context.masterStandIn = nullptr;
    }
    ~LivePipelineScope() { m_context.masterStandIn = m_saved; }
    LivePipelineScope(const LivePipelineScope&) = delete;
    LivePipelineScope& operator=(const LivePipelineScope&) = delete;

private:
    LayoutContext& m_context;
    const FieldSource* m_saved;
};

} // namespace

double SubReport::layout(LayoutContext& context, QPointF origin, Flow& flow) const {
    LivePipelineScope live(context, *m_pipeline);
    double y = origin.y();
    Flow bandFlow;
    const auto printBand = [&](const Band& band) {
        y += band.layout(context, QPointF(origin.x(), y), bandFlow);
        for (Block& block : bandFlow.takeBlocks())
            flow.addBlock(std::move(block));
    };
    printBand(m_title);
    for (m_pipeline->first(); !m_pipeline->eof(); m_pipeline->next())
        printBand(m_detail);
    printBand(m_summary);
    return std::max(geometry().height(), y - origin.y());
}

} // namespace platform::report
