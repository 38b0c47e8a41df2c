#pragma once
#include <QPointF>
#include <QRectF>

namespace platform::report {

class Flow;
struct LayoutContext;

// A printable element of a band or region: a description that the generator lays out, never
// state shared with the pages it produces. Positions and sizes are in millimetres from the top-left
// corner of the band's printable area.
class Element {
public:
    virtual ~Element() = default;

    QRectF geometry() const { return m_geometry; }
    void setGeometry(double left, double top, double width, double height) {
        m_geometry = {left, top, width, height};
    }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // This element moves down by as much as `above` (an element added before it to the same band
    // or region) grows beyond its designed height.
    void placeBelow(const Element& above) { m_below = &above; }
    const Element* placedBelow() const { return m_below; }

    // Adds the element's items with its top-left corner at `origin` (millimetres, in the flow's
    // coordinates); returns the height it takes, at least its designed height.
    virtual double layout(LayoutContext& context, QPointF origin, Flow& flow) const = 0;

private:
    QRectF m_geometry;
    bool m_visible = true;
    int m_tag = 0;
    const Element* m_below = nullptr;
};

} // namespace platform::report
