#include "platform/ui/EventDispatcher.h"
#include "platform/core/SecretRedaction.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <QGuiApplication>
#include <QtDebug>

#include <exception>

namespace platform::ui {

namespace {

QString applicationTitle() {
    const Application* app = Application::instance();
    return app ? app->title() : QGuiApplication::applicationDisplayName();
}

// The raw text may quote the statement or connection that failed: the box and the log show it
// with its passwords taken out.
void showPlainError(const QString& rawText) noexcept {
    const QString text = redactSecrets(rawText);
    try {
        messageService().error(applicationTitle(), text);
    } catch (...) {
        // Last resort: the box itself failed and there is nobody left to tell but the log.
        qCritical().noquote() << "Unreported error:" << text;
    }
}

// Classifies the exception in flight; `viaHandler` is false once the handler has had its turn, so
// a failing handler cannot be re-entered with its own error.
void handleCurrentException(bool viaHandler) noexcept {
    try {
        throw;
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        if (viaHandler) {
            try {
                Application* app = Application::instance();
                if (app && app->runExceptionHandler(e)) return;
            } catch (...) {
                handleCurrentException(false);
                return;
            }
        }
        showPlainError(QString::fromUtf8(e.what()));
    } catch (...) {
        showPlainError(unknownErrorText());
    }
}

} // namespace

QString unknownErrorText() {
    return QStringLiteral("Ocorreu um erro desconhecido.");
}

void dispatch(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        handleCurrentException(true);
    }
}

} // namespace platform::ui
