#include "platform/ui/MessageService.h"
#include "platform/ui/ServiceSlot.h"

#include <QApplication>
#include <QMessageBox>

#include <array>
#include <utility>

namespace platform::ui {

namespace {

constexpr std::array<std::pair<MessageButton, QMessageBox::StandardButton>, 7> buttonMap{{
    {MessageButton::Ok, QMessageBox::Ok},
    {MessageButton::Cancel, QMessageBox::Cancel},
    {MessageButton::Yes, QMessageBox::Yes},
    {MessageButton::No, QMessageBox::No},
    {MessageButton::Abort, QMessageBox::Abort},
    {MessageButton::Retry, QMessageBox::Retry},
    {MessageButton::Ignore, QMessageBox::Ignore},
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
    return QMessageBox::NoIcon;
}

class QtMessageService final : public MessageService {
public:
    MessageButton show(MessageKind kind, const QString& caption, const QString& text,
                       MessageButtons buttons) override {
        QMessageBox::StandardButtons standard;
        for (const auto& [ours, qt] : buttonMap)
            if (buttons.testFlag(ours)) standard |= qt;
        if (!standard) standard = QMessageBox::Ok;
        QMessageBox box(iconOf(kind), caption, text, standard, QApplication::activeWindow());
        const int pressed = box.exec();
        for (const auto& [ours, qt] : buttonMap)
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
