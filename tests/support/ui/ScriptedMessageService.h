#pragma once
#include "platform/ui/MessageService.h"

#include <QList>
#include <QQueue>

namespace platform::ui {

// A message service for tests: records every box and answers it without showing anything.
// Answers come from the queue, in order; with the queue empty, from the default answer; with no
// default set, the box's own default (OK when it has one, else Yes, else its first button).
class ScriptedMessageService final : public MessageService {
public:
    struct Message {
        MessageKind kind;
        QString caption;
        QString text;
        MessageButtons buttons;
    };

    MessageButton show(MessageKind kind, const QString& caption, const QString& text,
                       MessageButtons buttons) override;

    void queueAnswer(MessageButton answer) { m_answers.enqueue(answer); }
    void setDefaultAnswer(MessageButton answer) { m_defaultAnswer = answer; }

    const QList<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    static MessageButton boxDefault(MessageButtons buttons);

    QList<Message> m_messages;
    QQueue<MessageButton> m_answers;
    MessageButton m_defaultAnswer = MessageButton::None;
};

} // namespace platform::ui
