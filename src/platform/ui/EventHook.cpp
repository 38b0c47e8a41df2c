/*
 * Filters events on the watched object, its parent, and sends matching ones through dispatch()
 * before the object handles them.
 */
#include "platform/ui/EventHook.h"
#include "platform/ui/EventDispatcher.h"

namespace platform::ui {

EventHook::EventHook(QObject* watched, QEvent::Type type, std::function<void()> handler)
    : QObject(watched), m_type(type), m_handler(std::move(handler)) {
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == m_type) dispatch(m_handler);
    // Returning false lets the event reach the watched object whatever the handler did.
    return false;
}

} // namespace platform::ui
