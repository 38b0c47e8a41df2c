#pragma once
#include <QEvent>
#include <QObject>

#include <functional>

namespace platform::ui {

// Runs a handler through dispatch() whenever the watched object receives an event of one type
// (a form being shown or closed, say). The event itself goes on as usual. Lives as a child of the
// watched object.
class EventHook : public QObject {
    Q_OBJECT
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace platform::ui
