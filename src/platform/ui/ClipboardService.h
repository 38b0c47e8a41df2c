#pragma once
#include <QString>

namespace platform::ui {

// Plain-text clipboard access, replaceable in tests.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

// The service in use: the installed replacement, else the system clipboard.
ClipboardService& clipboardService();
// Installs a replacement (nullptr restores the default); returns the one installed before.
ClipboardService* installClipboardService(ClipboardService* replacement);

} // namespace platform::ui
