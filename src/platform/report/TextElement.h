#pragma once
#include "platform/report/Element.h"
#include "platform/report/TextStyle.h"

#include <QString>

namespace platform::report {

struct TextRun;

// An element that prints one line of text in its style; subclasses say which text.
class TextElement : public Element {
public:
    TextStyle& style() { return m_style; }
    const TextStyle& style() const { return m_style; }
    // With auto-size on, the box takes the width of its text, keeping the edge its alignment
    // names (the right edge of a right-aligned label, the centre of a centred one).
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

protected:
    virtual QString text(const LayoutContext& context) const = 0;
    virtual bool hasPageVariables() const { return false; }

private:
    TextStyle m_style;
    bool m_autoSize = false;
};

} // namespace platform::report
