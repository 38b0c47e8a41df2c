/*
 * Polls QApplication for an active modal widget on a zero-interval timer, so it checks once per
 * event-loop turn. It runs the action on the first modal widget found, or gives up once the turns
 * run out.
 */
#include "support/ui/ModalWidgetWatcher.h"

#include <QApplication>

namespace platform::ui {

ModalWidgetWatcher::ModalWidgetWatcher(Action action, int maxTurns)
    : m_action(std::move(action)), m_turnsLeft(maxTurns) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ModalWidgetWatcher::poll);
    m_timer.start();
}

void ModalWidgetWatcher::poll() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Stopping before the action keeps the timer from polling again inside any nested event
        // loop the action starts.
        m_timer.stop();
        m_seen = modal;
        m_handled = true;
        m_action(modal);
    } else if (--m_turnsLeft <= 0) {
        m_timer.stop();
        m_gaveUp = true;
    }
}

} // namespace platform::ui
