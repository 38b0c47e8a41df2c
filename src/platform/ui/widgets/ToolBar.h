#pragma once
#include <QWidget>

class QHBoxLayout;

namespace platform::ui {

// A white row of controls, left to right in the order they are added. A hidden control takes no
// room, so the ones after it close up, as a tool bar does.
class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    // Appends control (re-parented to the bar) and returns it.
    template <typename T> T* add(T* control) {
        addControl(control);
        return control;
    }

private:
    void addControl(QWidget* control);

    QHBoxLayout* m_row;
};

} // namespace platform::ui
