#pragma once
#include "platform/ui/widgets/Glyphs.h"

#include <QWidget>

class QHBoxLayout;

namespace platform::ui {

class SpeedButton;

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
    // Appends a speed button named name (its object name) and returns it.
    SpeedButton* addButton(const char* name, const QString& caption, const QString& hint, Glyph glyph);

private:
    void addControl(QWidget* control);

    QHBoxLayout* m_row;
};

} // namespace platform::ui
