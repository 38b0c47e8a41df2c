#pragma once
#include "platform/report/Container.h"

namespace platform::report {

// A horizontal strip of the report (title, page header, detail...) with its designed height;
// it grows by as much as its contents reach below their design.
class Band : public Container {
public:
    double height() const { return m_height; }
    void setHeight(double heightMm) { m_height = heightMm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Lays the band out with its top-left corner at `origin`; returns its printed height.
    double layout(LayoutContext& context, QPointF origin, Flow& flow) const {
        if (!m_visible) return 0;
        return m_height + layoutElements(context, origin, flow);
    }

private:
    double m_height = 0;
    bool m_visible = true;
};

} // namespace platform::report
