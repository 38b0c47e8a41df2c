#pragma once
#include <QFlags>
#include <QString>

#include "platform/ui/StandardDialogTexts.h"

namespace platform::ui {

enum class MessageKind { Warning, Information, Error, Question };

enum class MessageButton {
    None = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

// Every message box of the library goes through this service, so that tests can answer boxes
// without a user. Returns the button pressed (Cancel or None when the box was closed otherwise).
// The helpers below show a standard English title ("Warning"...) in the installed translation.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageButton show(MessageKind kind, const QString& caption, const QString& text,
                               MessageButtons buttons) = 0;

    MessageButton warning(const QString& caption, const QString& text,
                          MessageButtons buttons = MessageButton::Ok) {
        return show(MessageKind::Warning, standardCaption(caption), text, buttons);
    }
    MessageButton information(const QString& caption, const QString& text,
                              MessageButtons buttons = MessageButton::Ok) {
        return show(MessageKind::Information, standardCaption(caption), text, buttons);
    }
    MessageButton error(const QString& caption, const QString& text,
                        MessageButtons buttons = MessageButton::Ok) {
        return show(MessageKind::Error, standardCaption(caption), text, buttons);
    }
    MessageButton question(const QString& caption, const QString& text,
                           MessageButtons buttons = MessageButton::Yes | MessageButton::No) {
        return show(MessageKind::Question, standardCaption(caption), text, buttons);
    }
};

// The service in use: the installed replacement, else the QMessageBox-based default.
MessageService& messageService();
// Installs a replacement (nullptr restores the default); returns the one installed before.
MessageService* installMessageService(MessageService* replacement);

} // namespace platform::ui
