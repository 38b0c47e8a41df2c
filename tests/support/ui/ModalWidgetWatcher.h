#pragma once
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace platform::ui {

// For tests that run code which opens a modal dialog: from a zero timer, waits for the modal
// widget to appear and runs the action on it (press a button, close it). If none appears within
// maxTurns turns of the event loop it gives up; the test must then fail, so check gaveUp() (or
// handled()) after the code under test returns.
class ModalWidgetWatcher : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QWidget* modal)>;

    explicit ModalWidgetWatcher(Action action, int maxTurns = 500);

    bool handled() const { return m_handled; }
    bool gaveUp() const { return m_gaveUp; }
    QWidget* seen() const { return m_seen; }

private:
    void poll();

    Action m_action;
    int m_turnsLeft;
    QTimer m_timer;
    bool m_handled = false;
    bool m_gaveUp = false;
    QWidget* m_seen = nullptr; // identity only: the action may destroy it
};

} // namespace platform::ui
