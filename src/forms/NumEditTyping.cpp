/*
 * Decides what one typed character does to the numeric box by running it through a fixed chain of
 * rules on a copy of the box's state. The rules filter the key, toggle the sign, place the decimal
 * separator and limit the decimals. Each rule may edit the text and caret, consume the pending
 * character (set it to null) or refuse it (null plus beep). Later rules see what earlier ones
 * left, and a null pending character passes through the rest unchanged.
 */
#include "forms/NumEditTyping.h"

#include <algorithm>

namespace numedit {

namespace {

bool isDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

class TypingRules {
public:
    TypingRules(const EditState& state, QChar typed, int decimals, const Separators& separators)
        : m_result{state, typed, false}, m_decimals(decimals), m_separators(separators) {}

    // The order matters: FilterKey turns '.' and ',' into the decimal separator before
    // HandleDecimalSeparator compares the character with it.
    TypedCharacter run() {
        if (!pending().isNull()) FilterKey();
        if (pending() == u'-') ToggleSign();
        if (!pending().isNull() && pending() == m_separators.decimal) HandleDecimalSeparator();
        if (isDigit(pending())) LimitDecimals();
        return m_result;
    }

private:
    QChar pending() const { return m_result.pending; }
    EditState& box() { return m_result.state; }
    double value() const { return textToValue(m_result.state.text, m_separators); }
    // One-based position of the decimal separator, 0 when the text has none.
    int decimalPosition() const { return int(m_result.state.text.indexOf(m_separators.decimal)) + 1; }

    // Refusing both drops the character and asks for a beep.
    void refuse() {
        m_result.beep = true;
        m_result.pending = QChar();
    }
    // Clamps to the text's bounds and clears the selection, because the text may just have grown
    // or shrunk under the caret.
    void moveCaret(int caret) {
        box().caret = std::clamp(caret, 0, int(box().text.size()));
        box().selectionLength = 0;
    }

    void FilterKey() {
        QChar& ch = m_result.pending;
        // Both '.' and ',' are taken as the decimal key whatever the separators are, so either key
        // works on any keyboard layout.
        if (ch == u',' || ch == u'.') ch = m_separators.decimal;
        const bool allowed = isDigit(ch) || ch == u'-' || ch == u',' || ch == u'.' ||
                             ch == m_separators.decimal || ch == keys::backspace || ch == keys::copy ||
                             ch == keys::paste || ch == keys::cut;
        // Nothing may go in front of the minus sign.
        const bool beforeSign = value() < 0 && box().caret == 0 && box().selectionLength == 0 && ch != u'-';
        // A separator is also refused when decimals is 0, so a whole-number box never takes a
        // fraction.
        if (!allowed || beforeSign || (ch == m_separators.decimal && m_decimals == 0)) refuse();
    }

    // Example: "12" with the caret at 1 becomes "-12" with the caret at 2, and back again. With a
    // value of 0 the text is unchanged, but the minus is still consumed.
    void ToggleSign() {
        // With everything selected the minus replaces the text like any other character.
        if (box().wholeTextSelected()) return;
        const int caret = box().caret;
        const int length = int(box().text.size());
        const double current = value();
        if (current > 0)
            box().text.prepend(u'-');
        else if (current < 0)
            box().text.remove(0, 1);
        // Shifts the caret by the change in length (+1 or -1), so it stays beside the same digit.
        moveCaret(caret + int(box().text.size()) - length);
        m_result.pending = QChar();
    }

    void HandleDecimalSeparator() {
        if (box().wholeTextSelected()) return;
        const int existing = decimalPosition();
        // A second separator is never inserted. The caret jumps just past the existing one, since
        // its one-based position equals the zero-based index after it.
        if (existing > 0) {
            moveCaret(existing);
            m_result.pending = QChar();
        } else if (box().caret + m_decimals < box().text.size()) {
            // The separator about to go in may leave at most `decimals` digits behind it.
            const int caret = box().caret;
            // Example: "12345" with the caret at 2 and 2 decimals becomes "1234"; the separator
            // then goes in at 2, giving "12,34".
            box().text.truncate(caret + m_decimals);
            moveCaret(caret);
        }
    }

    // Example with 2 decimals: in "1,25" the separator is at 2 and the fraction is full. With the
    // caret at 3, the text is chopped to "1,2" and the digit goes in at 3. With the caret at 4,
    // the end of the text, the digit is refused.
    void LimitDecimals() {
        const int separator = decimalPosition();
        const int length = int(box().text.size());
        const bool fractionFull =
            separator > 0 && box().caret >= separator && length - separator >= m_decimals;
        // A selection is about to be replaced by the digit, so the fraction cannot grow and no
        // limit applies.
        if (!fractionFull || box().selectionLength != 0) return;
        if (box().caret < length) {
            // The new digit pushes the last one out, so the fraction keeps its length.
            const int caret = box().caret;
            box().text.chop(1);
            moveCaret(caret);
        } else {
            refuse();
        }
    }

    TypedCharacter m_result;
    int m_decimals;
    Separators m_separators;
};

} // namespace

TypedCharacter filterTypedCharacter(const EditState& state, QChar typed, int decimals,
                                    const Separators& separators) {
    return TypingRules(state, typed, decimals, separators).run();
}

} // namespace numedit
