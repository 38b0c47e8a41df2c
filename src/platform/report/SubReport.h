#pragma once
#include "platform/report/Band.h"
#include "platform/report/Element.h"

namespace platform::report {

class DataPipeline;

// A report inside a band, on its own pipeline: prints its title, one detail band for every row
// of the pipeline from the first, and its summary, inline in the same job. It grows by everything
// it prints and may cross pages, band by band.
class SubReport : public Element {
public:
    explicit SubReport(DataPipeline& pipeline) : m_pipeline(&pipeline) {}

    Band& title() { return m_title; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

private:
    DataPipeline* m_pipeline;
    Band m_title;
    Band m_detail;
    Band m_summary;
};

} // namespace platform::report
