#include "platform/ui/widgets/Form.h"

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/widgets/FormFont.h"
#include "platform/ui/widgets/PopupMenu.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform::ui {

namespace {

// The character a key types, as the form's key handler sees it: Enter is code 13 whatever the
// platform puts in the event's text.
QChar typedCharacter(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return QChar(13);
    return event->text().isEmpty() ? QChar() : event->text().front();
}

} // namespace

Form::Form(QWidget* parent)
    : QDialog(parent), m_layout(new QVBoxLayout(this)), m_clientArea(new QWidget(this)) {
    setFont(designFont(8));
    setSizeGripEnabled(false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_clientArea, 1);
    new KeyPreview(this, [this](QWidget* target, QKeyEvent* event) { return previewKey(target, event); });
}

void Form::ensureCreated() {
    if (m_created) return;
    m_created = true;
    const TNotifyEvent handler = OnCreate;
    if (handler) dispatch([&] { handler(this); });
}

void Form::setPopupMenu(PopupMenu* menu) {
    if (menu) {
        menu->assignTo(this);
    } else if (PopupMenu* current = PopupMenu::of(this)) {
        current->assignTo(nullptr);
    }
}

void Form::addTopWidget(QWidget* widget) {
    m_layout->insertWidget(m_layout->indexOf(m_clientArea), widget);
}

void Form::setClientSize(int width, int height) {
    resize(QSize(width, height).expandedTo(minimumSizeHint()));
}

void Form::setBorderIcons(bool minimize, bool maximize) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (maximize) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

void Form::selectNextControl() {
    focusNextPrevChild(true);
}

void Form::clearActiveControl() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void Form::setVisible(bool visible) {
    // show() and exec() come here once every constructor has run.
    if (visible) ensureCreated();
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return; // restored by the window system, not shown by the program
    if (!m_resizable) setFixedSize(size().expandedTo(minimumSizeHint()));
    const TNotifyEvent handler = OnShow;
    if (handler) dispatch([&] { handler(this); });
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Form::previewKey(QWidget* target, QKeyEvent* event) {
    if (PopupMenu::triggerShortcut(target, this, QKeySequence(event->keyCombination()))) return true;
    const TKeyPressEvent handler = OnKeyPress;
    if (!m_keyPreview || !handler) return false;
    QChar key = typedCharacter(event);
    if (key.isNull()) return false;
    handler(this, key);
    // Another character than the one typed is not re-typed: a handler either lets it pass or
    // clears it.
    return key.isNull();
}

} // namespace platform::ui
