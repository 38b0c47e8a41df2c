/*
 * Shows a message box as a line on standard error and answers it at once with the first of Ok,
 * Yes, Cancel and No that the box offers, or with None when it offers none of them.
 */
#include "ConsoleMessages.h"

using platform::ui::MessageButton;

MessageButton ConsoleMessages::show(platform::ui::MessageKind, const QString&, const QString& text,
                                    platform::ui::MessageButtons buttons) {
    m_err << "balanco: " << text << '\n';
    m_err.flush();
    for (const MessageButton button :
         {MessageButton::Ok, MessageButton::Yes, MessageButton::Cancel, MessageButton::No})
        if (buttons.testFlag(button)) return button;
    return MessageButton::None;
}
