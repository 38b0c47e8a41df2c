#pragma once
#include "platform/ui/widgets/Panel.h"

namespace platform::ui {

class Bevel;
class ToolBar;

// The white strip across the top of a form: a small top margin, the tool bar the form puts its
// buttons on, and an etched line that separates it from the area below. Its height follows the
// tallest button, so that no caption is cut.
class ToolBarStrip : public Panel {
    Q_OBJECT
public:
    explicit ToolBarStrip(QWidget* parent = nullptr);

    // The strip's height in the windows' designs, whose positions count from the top of the
    // window. A control of the client area goes to its designed position less this height, so it
    // keeps its designed distance from the strip's real bottom whatever height the strip takes.
    static constexpr int designHeight = 37;
    static QRect belowStrip(const QRect& designed) { return designed.translated(0, -designHeight); }

    Panel* topMargin() const { return m_topMargin; }
    ToolBar* toolBar() const { return m_toolBar; }
    Bevel* bevel() const { return m_bevel; }

private:
    Panel* m_topMargin;
    ToolBar* m_toolBar;
    Bevel* m_bevel;
};

} // namespace platform::ui
