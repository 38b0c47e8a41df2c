#pragma once
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace platform::ui {

// A control's pop-up menu: a right click on the control opens it, and while the control's window
// is shown the shortcuts of its items act as keyboard commands even when the menu is closed. A key
// goes first to the menu of the control that has the focus, then to the menus of its parents, up
// to the form (see triggerShortcut; the form base calls it for every key).
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    // The menu lives as a child of owner (normally the form).
    explicit PopupMenu(QWidget* owner);
    ~PopupMenu() override;

    // Makes this the pop-up menu of control, replacing the one it had.
    void assignTo(QWidget* control);
    QWidget* assignedTo() const { return m_control; }

    // Appends an item named `name` whose click runs handler through the event dispatcher.
    QAction* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                     std::function<void()> handler);

    // The pop-up menu assigned to control, if any.
    static PopupMenu* of(const QWidget* control);

    // Looks for an enabled, visible item with this shortcut in the menus of `from` and of each of
    // its parents up to and including `top`, nearest first; triggers the first one found. True
    // when an item was triggered (the key is then used up).
    static bool triggerShortcut(QWidget* from, const QWidget* top, const QKeySequence& key);

private:
    QAction* findShortcut(const QMenu& menu, const QKeySequence& key) const;

    QPointer<QWidget> m_control;
    QMetaObject::Connection m_contextRequest;
};

} // namespace platform::ui
