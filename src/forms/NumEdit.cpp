/*
 * Implements a numeric line edit that shows plain fixed-decimal text while focused and paints a
 * formatted number when it is not. A typed character passes first through the OnKeyPress hook and
 * then through numedit::filterTypedCharacter, which decides the new text, caret and beep. Focus
 * handling treats a visit as one entry and one exit, and the box refuses to give up the focus
 * while the value is out of range. The user hooks are called through dispatch.
 */
#include "forms/NumEdit.h"

#include "forms/NumEditTyping.h"
#include "platform/ui/EventDispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

using platform::ui::dispatch;

namespace {

// The line edit's own gap between its contents rectangle and its text.
constexpr int lineEditTextGap = 2;

// taRightJustify and any value outside the enum fall through to right alignment.
Qt::Alignment qtAlignment(TNumEdit::TAlignment alignment) {
    switch (alignment) {
    case TNumEdit::TAlignment::taLeftJustify:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TNumEdit::TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TNumEdit::TAlignment::taRightJustify:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// The character a key types, or null for keys that type nothing (arrows, Enter, shortcuts).
// Backspace and the clipboard keys count as their control characters.
QChar typedCharacter(QKeyEvent& event) {
    // These tests come before the modifier test, so Ctrl+C, V and X reach the filter as control
    // characters while other Ctrl or Meta chords type nothing.
    if (event.key() == Qt::Key_Backspace) return numedit::keys::backspace;
    if (event.matches(QKeySequence::Copy)) return numedit::keys::copy;
    if (event.matches(QKeySequence::Paste)) return numedit::keys::paste;
    if (event.matches(QKeySequence::Cut)) return numedit::keys::cut;
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
    const QString text = event.text();
    // Only a single printable character counts; longer text or a control character gives null, and
    // the event goes to the line edit unchanged.
    return text.size() == 1 && text.at(0).isPrint() ? text.at(0) : QChar();
}

} // namespace

TNumEdit::TNumEdit(QWidget* AOwner) : QLineEdit(AOwner) {
    QLineEdit::setAlignment(qtAlignment(FAlignment));
}

void TNumEdit::setAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    QLineEdit::setAlignment(qtAlignment(value));
    selectAllIfFocused();
    update();
}

void TNumEdit::setDecimals(quint8 value) {
    // The value is read under the old decimal count and written back with the new one. Unlike the
    // other setters, this one runs even when the count does not change.
    const double current = Value();
    FDecimals = value;
    setText(numedit::fixedText(current, FDecimals, separators()));
    selectAllIfFocused();
    update();
}

void TNumEdit::setShowSeparator(bool value) {
    if (value == FShowSeparator) return;
    FShowSeparator = value;
    // Only the painted text depends on this; the edit text stays as it is.
    update();
}

double TNumEdit::Value() const {
    return numedit::textToValue(text(), separators());
}

void TNumEdit::setValue(double value) {
    setText(numedit::fixedText(value, FDecimals, separators()));
    selectAllIfFocused();
    update();
}

QString TNumEdit::paintedText() const {
    return FShowSeparator ? numedit::numberText(Value(), FDecimals, separators())
                          : numedit::fixedText(Value(), FDecimals, separators());
}

QString TNumEdit::displayedText() const {
    return hasFocus() ? text() : paintedText();
}

void TNumEdit::selectAllIfFocused() {
    if (hasFocus()) selectAll();
}

void TNumEdit::Beep() {
    QApplication::beep();
    emit beeped();
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (m_entered) {
        // Back from another window, or kept here by a failed range check: not a new visit.
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    // Remembered so that the mouse press which gave the focus can select everything again; that
    // press's own handling in the line edit places the caret.
    m_focusedByMouse = event->reason() == Qt::MouseFocusReason;
    // On entry the text is rewritten in the fixed form, so editing starts from the plain number.
    setText(numedit::fixedText(Value(), FDecimals, separators()));
    QLineEdit::focusInEvent(event);
    if (OnEnter) dispatch([this] { OnEnter(this); });
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    // Another window or a pop-up taking the keyboard for a while does not leave the box.
    const bool otherWindow =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (otherWindow || !m_entered) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // When the value is out of range, m_entered stays set and the base handler and OnExit are
    // skipped. CheckRange has already called setFocus, which then takes the m_entered branch of
    // focusInEvent and leaves the text untouched.
    if (!CheckRange()) return;
    m_entered = false;
    update();
    QLineEdit::focusOutEvent(event);
    if (OnExit) dispatch([this] { OnExit(this); });
}

void TNumEdit::hideEvent(QHideEvent* event) {
    // A window shown again is a new visit, even if the box still has its window's focus.
    m_entered = false;
    QLineEdit::hideEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // The flag is cleared by any press, so only the first press of a visit selects all.
    if (m_focusedByMouse && event->button() == Qt::LeftButton) selectAll();
    m_focusedByMouse = false;
}

bool TNumEdit::CheckRange() {
    // Both limits at zero turn the check off. With limits 1 and 10, the value 12 fails; with
    // limits 0 and 5, the range is checked normally.
    if (FMaxValue == 0 && FMinValue == 0) return true;
    const double value = Value();
    if (FMinValue <= value && value <= FMaxValue) return true;
    if (OnOutOfRange)
        dispatch([this] { OnOutOfRange(this); });
    else
        Beep();
    selectAll();
    setFocus();
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // OnKeyDown receives key by reference; setting it to 0 swallows the key.
    if (OnKeyDown) dispatch([&] { OnKeyDown(this, key, event->modifiers()); });
    if (key == 0) {
        event->accept();
        return;
    }
    const QChar typed = typedCharacter(*event);
    if (typed.isNull())
        QLineEdit::keyPressEvent(event);
    else
        KeyPress(event, typed);
}

void TNumEdit::KeyPress(QKeyEvent* event, QChar typed) {
    QChar pending = typed;
    // OnKeyPress may replace or clear the character; a null result means the key is swallowed.
    if (OnKeyPress) dispatch([&] { OnKeyPress(this, pending); });
    if (!pending.isNull()) {
        const numedit::EditState before{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                                        int(selectedText().size())};
        const numedit::TypedCharacter result =
            numedit::filterTypedCharacter(before, pending, FDecimals, separators());
        if (result.beep) Beep();
        if (result.state.text != before.text) setText(result.state.text);
        if (result.state != before) setCursorPosition(result.state.caret);
        pending = result.pending;
    }
    // A null result consumes the key. An unchanged character goes to the line edit as the original
    // event. Any other character is sent as a new key event carrying just that text.
    if (pending.isNull()) {
        event->accept();
    } else if (pending == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), QString(pending));
        QLineEdit::keyPressEvent(&replaced);
    }
}

int TNumEdit::TextMargin() const {
    return lineEditTextGap + textMargins().left();
}

// Example with client left 0, width 100, text width 40 and margin 3: left justify gives 3, centre
// gives (0 + 100 - 40) / 2 = 30, and right justify gives 100 - 40 - 3 - 1 = 56. Centring ignores
// the margin.
int TNumEdit::textLeft(TAlignment alignment, const QRect& client, int textWidth, int leftMargin) {
    const int right = client.left() + client.width();
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return client.left() + leftMargin;
    case TAlignment::taCenter:
        return (client.left() + right - textWidth) / 2;
    case TAlignment::taRightJustify:
        break;
    }
    return right - textWidth - leftMargin - 1;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    // While focused, the line edit paints the editable text and the caret itself.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The same frame and background as while editing, so that only the text changes.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QString number = paintedText();
    const int width = fontMetrics().horizontalAdvance(number);
    const int left = textLeft(FAlignment, client, width, TextMargin());
    // Clipping keeps text wider than the contents rectangle inside the frame.
    painter.setClipRect(client);
    painter.setFont(font());
    // Uses the disabled text colour when the box is disabled, as the line edit would.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QRect(left, client.top(), width, client.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     number);
}
