#pragma once
#include <QDialog>

#include <functional>

class QKeyEvent;
class QVBoxLayout;

namespace platform::ui {

class PopupMenu;

// The base of the library's windows. Its events run through the event dispatcher:
// - OnCreate once, when the form is first made visible (after every constructor has run, so a
//   derived form's bindings are in place), or earlier through ensureCreated();
// - OnShow each time the form is shown by the program;
// - OnKeyPress, with key preview on, for every character typed anywhere in the form before the
//   focused control sees it; clearing the character keeps it from the control.
// Every key first goes to the pop-up menus of the focused control and its parents (PopupMenu);
// an item whose shortcut matches runs and uses the key up. Esc by itself does nothing: a form
// closes on Esc only through a menu item that says so.
// The window is a strip area at the top (addTopWidget) over the client area the form fills.
class Form : public QDialog {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

    explicit Form(QWidget* parent = nullptr);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TKeyPressEvent OnKeyPress;

    // Runs OnCreate unless it has run.
    void ensureCreated();
    bool created() const { return m_created; }

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The form's own pop-up menu (its items' shortcuts act wherever the focus is in the form).
    void setPopupMenu(PopupMenu* menu);

    void addTopWidget(QWidget* widget);
    QWidget* clientArea() const { return m_clientArea; }

    // Size of the whole inside of the window; grown where the controls need more.
    void setClientSize(int width, int height);
    // A form that is not resizable keeps its size once shown.
    void setResizable(bool resizable) { m_resizable = resizable; }
    bool resizable() const { return m_resizable; }
    // Which buttons the title bar offers beside the system menu and close.
    void setBorderIcons(bool minimize, bool maximize);

    // Moves the focus to the next control in tab order.
    void selectNextControl();
    // Takes the focus away from the focused control, so that it finishes its input.
    void clearActiveControl();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool previewKey(QWidget* target, QKeyEvent* event);

    QVBoxLayout* m_layout;
    QWidget* m_clientArea;
    bool m_created = false;
    bool m_keyPreview = false;
    bool m_resizable = true;
};

} // namespace platform::ui
