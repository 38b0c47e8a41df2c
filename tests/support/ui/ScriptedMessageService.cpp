/*
 * Every box is recorded before it is answered, so a test sees each one whether its answer came
 * from the queue, the default answer or the box's own default.
 */
#include "support/ui/ScriptedMessageService.h"

namespace platform::ui {

MessageButton ScriptedMessageService::show(MessageKind kind, const QString& caption, const QString& text,
                                           MessageButtons buttons) {
    m_messages.append({kind, caption, text, buttons});
    if (!m_answers.isEmpty()) return m_answers.dequeue();
    if (m_defaultAnswer != MessageButton::None) return m_defaultAnswer;
    return boxDefault(buttons);
}

MessageButton ScriptedMessageService::boxDefault(MessageButtons buttons) {
    if (buttons.testFlag(MessageButton::Ok)) return MessageButton::Ok;
    if (buttons.testFlag(MessageButton::Yes)) return MessageButton::Yes;
    // With neither OK nor Yes present, the box's answer is the flag with the lowest bit value, up
    // to Ignore, among its buttons.
    for (int bit = 1; bit <= int(MessageButton::Ignore); bit <<= 1)
        if (buttons.testFlag(MessageButton(bit))) return MessageButton(bit);
    return MessageButton::Ok; // a box without buttons still shows OK
}

} // namespace platform::ui
