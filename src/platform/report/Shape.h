#pragma once
#include "platform/report/Element.h"

#include <QColor>

namespace platform::report {

// A filled rectangle, with a border when its pen has a width.
class Shape : public Element {
public:
    void setFill(const QColor& color) { m_fill = color; }
    void setBorder(const QColor& color, double widthPt) {
        m_border = color;
        m_borderWidthPt = widthPt;
    }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

private:
    QColor m_fill = Qt::white;
    QColor m_border = Qt::black;
    double m_borderWidthPt = 0;
};

} // namespace platform::report
