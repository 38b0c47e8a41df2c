#pragma once
#include <QChar>

namespace platform::ui {
class Form;
}

// Enter typed in a form with key preview (code 13; other characters pass unchanged):
// - in a data grid it selects the next column of the same row, the first after the last, and is
//   left for the grid;
// - in a multi-line memo it is left alone, so the memo breaks the line;
// - anywhere else it is used up (set to 0) and the focus moves to the next control in tab order.
void MoveOnEnter(platform::ui::Form& form, QChar& Key);
