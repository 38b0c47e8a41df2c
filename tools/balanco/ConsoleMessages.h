#pragma once
// Message boxes of an unattended run: the text goes to standard error, the box counts as
// answered with its first button, and the run remembers that something was said.
#include "platform/ui/MessageService.h"

#include <QTextStream>

class ConsoleMessages : public platform::ui::MessageService {
public:
    explicit ConsoleMessages(QTextStream& err) : m_err(err) {}

    platform::ui::MessageButton show(platform::ui::MessageKind kind, const QString& caption,
                                     const QString& text, platform::ui::MessageButtons buttons) override;

private:
    QTextStream& m_err;
};
