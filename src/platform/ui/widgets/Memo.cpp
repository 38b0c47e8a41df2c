/*
 * Presents the plain-text box's contents as a list of lines, split on and joined with newlines;
 * Tab moves the focus.
 */
#include "platform/ui/widgets/Memo.h"

namespace platform::ui {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

QStringList Memo::lines() const {
    const QString text = toPlainText();
    // An empty box gives no lines, where splitting would give one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void Memo::setLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

} // namespace platform::ui
