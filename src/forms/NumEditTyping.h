#pragma once
// The numeric edit box's rules for a typed character, apart from any widget: which characters it
// takes, the sign toggled by the minus key, one decimal separator, at most `decimals` decimals.
#include "forms/NumEditText.h"

#include <QChar>
#include <QString>

namespace numedit {

// The control characters the box lets through besides the printable ones.
namespace keys {
inline constexpr QChar backspace{8};
inline constexpr QChar copy{3};
inline constexpr QChar paste{22};
inline constexpr QChar cut{24};
} // namespace keys

// Text and selection of the box. `caret` is where typing goes: the start of the selection when
// there is one.
struct EditState {
    QString text;
    int caret = 0;
    int selectionLength = 0;

    bool wholeTextSelected() const { return selectionLength == text.size(); }
    bool operator==(const EditState&) const = default;
};

struct TypedCharacter {
    // The box after the rules ran, before the pending character reaches it.
    EditState state;
    // What the box finally receives; null when the character was taken or refused.
    QChar pending;
    // A refused character is answered with the system's beep.
    bool beep = false;
};

TypedCharacter filterTypedCharacter(const EditState& state, QChar typed, int decimals,
                                    const Separators& separators);

} // namespace numedit
