#pragma once
#include <QWidget>

namespace platform::ui {

// The gap between groups of tool-bar buttons, with an etched vertical line in its middle.
class ToolBarDivider : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarDivider(QWidget* parent = nullptr, int width = 8);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform::ui
