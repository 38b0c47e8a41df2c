#pragma once
#include "platform/report/DrawItem.h"
#include "platform/report/Element.h"

namespace platform::report {

// A picture in its box; an empty picture leaves the box blank.
class Image : public Element {
public:
    void setImage(const QImage& image) { m_image = image; }
    const QImage& image() const { return m_image; }
    void setFit(ImageRun::Fit fit) { m_fit = fit; }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

private:
    QImage m_image;
    ImageRun::Fit m_fit = ImageRun::Fit::Stretch;
};

} // namespace platform::report
