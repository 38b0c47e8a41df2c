/*
 * Gives a form first look at every key pressed inside it. An application-wide filter keeps key
 * presses aimed at the form or its descendants and runs the handler through dispatch(). The key is
 * swallowed unless the handler returns false. The last press and its target are remembered so that
 * the same press, passed up to a parent widget, is not handled twice.
 */
#include "platform/ui/KeyPreview.h"
#include "platform/ui/EventDispatcher.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform::ui {

KeyPreview::KeyPreview(QWidget* form, Handler handler)
    : QObject(form), m_form(form), m_handler(std::move(handler)) {
    // Keys go to the focused control, not to the form: only an application-wide filter sees them
    // first, whatever control has the focus.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::belongsToForm(const QObject* obj) const {
    if (!obj->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(obj);
    return widget == m_form || m_form->isAncestorOf(widget);
}

bool KeyPreview::isPropagation(const QEvent* event, const QWidget* target) const {
    // An unaccepted key press is resent to parent widgets as the same event object. For example, a
    // press ignored by a line edit reaches its group box, an ancestor of the line edit, and is
    // skipped.
    return event == m_lastKey && m_lastTarget && target->isAncestorOf(m_lastTarget);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // Clearing on release keeps a later press that reuses the same address from being taken for
    // propagation.
    if (event->type() == QEvent::KeyRelease) m_lastKey = nullptr;
    if (event->type() != QEvent::KeyPress || !belongsToForm(watched)) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (isPropagation(event, target)) return false;
    m_lastKey = event;
    m_lastTarget = target;

    // Starts true, so if the handler throws, dispatch() reports the error and the key is still
    // swallowed.
    bool consumed = true;
    dispatch([&] { consumed = m_handler(target, static_cast<QKeyEvent*>(event)); });
    return consumed;
}

} // namespace platform::ui
