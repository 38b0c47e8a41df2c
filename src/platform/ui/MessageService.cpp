/*
 * Shows library message boxes through QMessageBox. The library's button flags become Qt standard
 * buttons, each button gets the translated standard caption, and the Qt button pressed is mapped
 * back to the library's flag. A function-local slot returns either an installed replacement or
 * this default, which is made on first use.
 */
#include "platform/ui/MessageService.h"
#include "platform/ui/ServiceSlot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <array>
#include <utility>

namespace platform::ui {

namespace {

struct ButtonMapping {
    MessageButton ours;
    QMessageBox::StandardButton qt;
    StandardText caption;
};

// One row per button. The same table drives the way in, the relabelling and the way back, so a
// button missing here can be neither offered nor reported.
constexpr std::array<ButtonMapping, 7> buttonMap{{
    {MessageButton::Ok, QMessageBox::Ok, StandardText::Ok},
    {MessageButton::Cancel, QMessageBox::Cancel, StandardText::Cancel},
    {MessageButton::Yes, QMessageBox::Yes, StandardText::Yes},
    {MessageButton::No, QMessageBox::No, StandardText::No},
    {MessageButton::Abort, QMessageBox::Abort, StandardText::Abort},
    {MessageButton::Retry, QMessageBox::Retry, StandardText::Retry},
    {MessageButton::Ignore, QMessageBox::Ignore, StandardText::Ignore},
}};

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value that matches none of the enumerators.
    return QMessageBox::NoIcon;
}

class QtMessageService final : public MessageService {
public:
    MessageButton show(MessageKind kind, const QString& caption, const QString& text,
                       MessageButtons buttons) override {
        QMessageBox::StandardButtons standard;
        for (const auto& [ours, qt, label] : buttonMap)
            if (buttons.testFlag(ours)) standard |= qt;
        // When no recognised flag is set (for example MessageButton::None), the box still gets an
        // Ok button, so it can be closed.
        if (!standard) standard = QMessageBox::Ok;
        QMessageBox box(iconOf(kind), caption, text, standard, QApplication::activeWindow());
        for (const auto& [ours, qt, label] : buttonMap)
            if (QAbstractButton* button = box.button(qt)) button->setText(standardText(label));
        const int pressed = box.exec();
        // exec() returns the standard button pressed. A result that matches no row falls through
        // to None.
        for (const auto& [ours, qt, label] : buttonMap)
            if (pressed == qt) return ours;
        return MessageButton::None;
    }
};

ServiceSlot<MessageService, QtMessageService>& slot() {
    static ServiceSlot<MessageService, QtMessageService> s;
    return s;
}

} // namespace

MessageService& messageService() {
    return slot().current();
}
MessageService* installMessageService(MessageService* replacement) {
    return slot().install(replacement);
}

} // namespace platform::ui
