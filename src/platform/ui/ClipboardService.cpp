/*
 * Provides the clipboard service through a ServiceSlot whose default is SystemClipboard.
 * SystemClipboard reads and writes plain text on the application's clipboard. The two free
 * functions pass straight through to that one slot.
 */
#include "platform/ui/ClipboardService.h"
#include "platform/ui/ServiceSlot.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::ui {

namespace {

class SystemClipboard final : public ClipboardService {
public:
    // QGuiApplication::clipboard() needs a QGuiApplication to exist when this is called.
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
};

ServiceSlot<ClipboardService, SystemClipboard>& slot() {
    // A function-local static, so the slot is built on first use and its construction is
    // thread-safe.
    static ServiceSlot<ClipboardService, SystemClipboard> s;
    return s;
}

} // namespace

ClipboardService& clipboardService() {
    return slot().current();
}
ClipboardService* installClipboardService(ClipboardService* replacement) {
    return slot().install(replacement);
}

} // namespace platform::ui
