#pragma once
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace platform::ui {

// Lets a form see every key pressed in it before the focused control does. The handler gets the
// widget the key was sent to and the event, runs through dispatch(), and returns true when it has
// consumed the key (the control then never sees it). A handler that throws consumes the key too:
// its action has ended. Lives as a child of the form.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QWidget* target, QKeyEvent* event)>;

    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToForm(const QObject* obj) const;
    bool isPropagation(const QEvent* event, const QWidget* target) const;

    QWidget* m_form;
    Handler m_handler;
    // A key a child ignores travels up to its parents and passes this filter again: remembered so
    // the handler sees each key once.
    const QEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastTarget;
};

} // namespace platform::ui
