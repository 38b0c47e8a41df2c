#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::ui {

// The library's own application object. The process has one QApplication, made by the host; this
// object only owns what the library creates (forms, shared dialogs, data modules) so that the
// library can release all of it at exit without touching the host's windows, and it holds the
// handler that every exception escaping a form's event handler is given to.
class Application : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    // The first Application made becomes the library's instance (see instance()).
    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    // The library's instance, or nullptr before start-up and after it is destroyed.
    static Application* instance();

    // Caption of the plain error box; defaults to the process's display name.
    QString title() const;
    void setTitle(const QString& title);

    // Takes ownership of obj (a widget or any QObject without a parent of its own). Objects are
    // destroyed in the order they were adopted; one deleted earlier by someone else (a modal form
    // freed after its display) is forgotten as it goes.
    template <typename T> T* adopt(T* obj) {
        adoptObject(obj);
        return obj;
    }
    template <typename T, typename... Args> T* create(Args&&... args) {
        return adopt(new T(std::forward<Args>(args)...));
    }
    bool owns(const QObject* obj) const;
    int ownedCount() const;

    // Destroys every owned object, in adoption order, and the hidden window. Windows the library
    // did not adopt are left alone.
    void destroyOwned();

    // A top-level window that belongs to the library, created on first use and never shown.
    QWidget* ensureHiddenWindow();
    QWidget* hiddenWindow() const { return m_hiddenWindow.get(); }

    // Lets pending events run once, as a long action does to keep the screen alive.
    static void processMessages();

    // Installs the application-wide exception handler. It lives only as long as owner: once owner
    // is destroyed the handler is dropped, so the plain error box is used again and a destroyed
    // object is never reached through it. A null owner binds the handler to this application.
    void setExceptionHandler(QObject* owner, ExceptionHandler handler);
    void clearExceptionHandler();
    bool hasExceptionHandler() const;
    // Gives e to the installed handler; false when none is installed. The handler may throw.
    bool runExceptionHandler(const std::exception& e);

private:
    void adoptObject(QObject* obj);
    void forgetDestroyed(QObject* obj);

    QString m_title;
    std::vector<QPointer<QObject>> m_owned;
    std::unique_ptr<QWidget> m_hiddenWindow;
    QPointer<QObject> m_handlerOwner;
    ExceptionHandler m_handler;
    QMetaObject::Connection m_handlerOwnerWatch;
};

} // namespace platform::ui
