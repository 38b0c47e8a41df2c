#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>

namespace platform::ui {

namespace {
QPointer<Application> g_instance;
}

Application::Application(QObject* parent) : QObject(parent) {
    if (!g_instance) g_instance = this;
}

Application::~Application() {
    clearExceptionHandler();
    destroyOwned();
}

Application* Application::instance() {
    return g_instance.data();
}

QString Application::title() const {
    return m_title.isEmpty() ? QGuiApplication::applicationDisplayName() : m_title;
}

void Application::setTitle(const QString& title) {
    m_title = title;
}

void Application::adoptObject(QObject* obj) {
    if (!obj || owns(obj)) return;
    m_owned.emplace_back(obj);
    connect(obj, &QObject::destroyed, this, &Application::forgetDestroyed);
}

void Application::forgetDestroyed(QObject* obj) {
    // A widget announces its destruction while its guard still points to it; a plain object after.
    std::erase_if(m_owned, [obj](const QPointer<QObject>& p) { return p.isNull() || p == obj; });
}

bool Application::owns(const QObject* obj) const {
    return obj && std::any_of(m_owned.begin(), m_owned.end(), [obj](const auto& p) { return p == obj; });
}

int Application::ownedCount() const {
    return int(m_owned.size());
}

void Application::destroyOwned() {
    // Taken out first: a destructor that adopts or destroys other objects must not disturb the loop.
    auto owned = std::exchange(m_owned, {});
    for (auto& obj : owned)
        delete obj.data(); // null when already destroyed, e.g. as a child of an earlier one
    m_hiddenWindow.reset();
}

QWidget* Application::ensureHiddenWindow() {
    if (!m_hiddenWindow) {
        m_hiddenWindow = std::make_unique<QWidget>();
        m_hiddenWindow->setObjectName(QStringLiteral("ApplicationHiddenWindow"));
        m_hiddenWindow->setWindowTitle(title());
        m_hiddenWindow->winId(); // a real native window, as dialogs may need one to belong to
    }
    return m_hiddenWindow.get();
}

void Application::processMessages() {
    QCoreApplication::processEvents();
}

void Application::setExceptionHandler(QObject* owner, ExceptionHandler handler) {
    clearExceptionHandler();
    m_handlerOwner = owner ? owner : this;
    m_handler = std::move(handler);
    m_handlerOwnerWatch =
        connect(m_handlerOwner.data(), &QObject::destroyed, this, &Application::clearExceptionHandler);
}

void Application::clearExceptionHandler() {
    disconnect(m_handlerOwnerWatch);
    m_handlerOwner.clear();
    m_handler = nullptr;
}

bool Application::hasExceptionHandler() const {
    return m_handler && !m_handlerOwner.isNull();
}

bool Application::runExceptionHandler(const std::exception& e) {
    if (!hasExceptionHandler()) return false;
    // A copy: the handler may replace or clear itself while it runs.
    const ExceptionHandler handler = m_handler;
    handler(e);
    return true;
}

} // namespace platform::ui
