/*
 * Decides what Enter does in a form by classifying the focused widget, walking up from it to the
 * form.
 */
#include "forms/EnterKey.h"

#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Form.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class ControlKind { Grid, Memo, Other };

// What the focused control is, looking through inner widgets up to the form.
ControlKind kindOf(QWidget* focused, const QWidget* form, platform::ui::DataGrid*& grid) {
    // The innermost match wins, because each widget is tested before its parent. A text edit
    // inside a data grid therefore counts as a memo, and a widget outside any grid or text edit
    // counts as Other.
    for (QWidget* w = focused; w && w != form; w = w->parentWidget()) {
        if ((grid = qobject_cast<platform::ui::DataGrid*>(w))) return ControlKind::Grid;
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return ControlKind::Memo;
    }
    return ControlKind::Other;
}

} // namespace

void MoveOnEnter(platform::ui::Form& form, QChar& Key) {
    if (Key != QChar(13)) return;
    platform::ui::DataGrid* grid = nullptr;
    switch (kindOf(form.focusWidget(), &form, grid)) {
    case ControlKind::Grid: {
        // With five columns and column 4 selected, next is 5, which is not below 5, so the
        // selection wraps to column 0.
        const int next = grid->selectedIndex() + 1;
        grid->setSelectedIndex(next < grid->columnCount() ? next : 0);
        return;
    }
    case ControlKind::Memo:
        return;
    case ControlKind::Other:
        Key = QChar();
        form.selectNextControl();
        return;
    }
}
