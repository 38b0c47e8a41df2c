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

    Panel* topMargin() const { return m_topMargin; }
    ToolBar* toolBar() const { return m_toolBar; }
    Bevel* bevel() const { return m_bevel; }

private:
    Panel* m_topMargin;
    ToolBar* m_toolBar;
    Bevel* m_bevel;
};

} // namespace platform::ui
