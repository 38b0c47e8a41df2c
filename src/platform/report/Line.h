#pragma once
#include "platform/report/Element.h"

#include <QColor>

namespace platform::report {

// A rule along the top edge of its box (horizontal, as long as the box is wide) or along its
// left edge (vertical, as long as the box is high).
class Line : public Element {
public:
    enum class Direction { Horizontal, Vertical };

    explicit Line(Direction direction = Direction::Horizontal, double weightPt = 0.75)
        : m_direction(direction), m_weightPt(weightPt) {}
    void setColor(const QColor& color) { m_color = color; }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

private:
    Direction m_direction;
    double m_weightPt;
    QColor m_color = Qt::black;
};

} // namespace platform::report
