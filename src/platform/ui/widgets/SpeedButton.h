#pragma once
#include "platform/ui/widgets/Glyphs.h"

#include <QToolButton>

#include <functional>

namespace platform::ui {

// A flat tool-bar button: its glyph above a bold navy caption, a hint, and never the focus. The
// caption's "&" letter is its accelerator: Alt with that letter clicks it at once while its window
// is active and the button is shown. Clicks (by mouse, key or click()) run OnClick through the
// event dispatcher. At least 65 x 26 pixels, larger when the caption needs it.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    static constexpr int designWidth = 65;
    static constexpr int designHeight = 26;

    SpeedButton(QWidget* parent, const QString& caption, const QString& hint, Glyph glyph);

    // Bound by the form; may be replaced at any time.
    TNotifyEvent OnClick;

protected:
    bool event(QEvent* event) override;
};

} // namespace platform::ui
