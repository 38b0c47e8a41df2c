#include "platform/ui/widgets/SpeedButton.h"

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/widgets/FormFont.h"

#include <QShortcutEvent>

namespace platform::ui {

namespace {
const QColor captionColor(0x00, 0x00, 0x80);
}

SpeedButton::SpeedButton(QWidget* parent, const QString& caption, const QString& hint, Glyph glyph)
    : QToolButton(parent) {
    setText(caption);
    setToolTip(hint);
    setIcon(glyphIcon(glyph));
    setIconSize({16, 16});
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    QFont font = designFont(8);
    font.setBold(true);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, captionColor);
    setPalette(p);
    setMinimumSize(designWidth, designHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the handler may rebind the button while it runs.
        const TNotifyEvent handler = OnClick;
        if (handler) dispatch([&] { handler(this); });
    });
}

bool SpeedButton::event(QEvent* event) {
    // Qt animates a mnemonic press and clicks a moment later; the accelerator clicks at once.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QToolButton::event(event);
}

} // namespace platform::ui
