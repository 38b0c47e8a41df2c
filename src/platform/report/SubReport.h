#pragma once
#include "platform/report/Band.h"
#include "platform/report/Element.h"

#include <QVariant>

#include <functional>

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

    // Gives each detail line the key link returns for its row (read from the pipeline), as a link
    // over the line's area on the page; an invalid key gives none.
    using LinkKey = std::function<QVariant(const DataPipeline& row)>;
    void setDetailLink(LinkKey link) { m_detailLink = std::move(link); }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

private:
    DataPipeline* m_pipeline;
    Band m_title;
    Band m_detail;
    Band m_summary;
    LinkKey m_detailLink;
};

} // namespace platform::report
