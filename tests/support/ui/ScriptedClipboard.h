#pragma once
#include "platform/ui/ClipboardService.h"

namespace platform::ui {

// A private clipboard for tests, so they neither read nor clobber the user's.
class ScriptedClipboard final : public ClipboardService {
public:
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace platform::ui
