// Typing sequences of the numeric edit box, run twice: on the widget-free rules, and on the real
// box driven with key clicks. Both must end with the same text, caret and beeps.
#include "forms/NumEditTyping.h"
#include "forms/NumEdit.h"

#include "support/QStringPrinter.h"
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace numedit;

namespace {

// ',' is the decimal mark and '.' the grouping mark, the same for both runs.
const Separators commaDecimal{u',', u'.'};

// Starts from text start, with the caret at caret and selectionLength characters selected from
// there. It types keys with decimals allowed, then expects text, finalCaret and the number of
// beeps.
struct Sequence {
    const char* name;
    int decimals;
    const char* start;
    int caret;
    int selectionLength;
    const char* keys; // "\b" is backspace
    const char* text;
    int finalCaret;
    int beeps;
};

// For example, in "minus twice", the first '-' on "12" with the caret at 1 gives "-12" and moves
// the caret to 2, and the second removes it and puts the caret back at 1. In "separator cuts", ','
// after the "1" of "12345" keeps only two decimals: "1,23".
const Sequence sequences[] = {
    {"digits and a point after entering", 2, "0,00", 0, 4, "1234.5", "1234,5", 6, 0},
    {"second separator moves behind the first", 2, "12,3", 1, 0, ",", "12,3", 3, 0},
    {"point also moves behind the separator", 2, "12,3", 0, 0, ".9", "12,93", 4, 0},
    {"minus makes a positive value negative", 0, "12", 2, 0, "-", "-12", 3, 0},
    {"minus twice gives the value back", 0, "12", 1, 0, "--", "12", 1, 0},
    {"minus at the start of a negative value", 0, "-12", 0, 0, "-", "12", 0, 0},
    {"minus on zero changes nothing", 2, "0", 1, 0, "-", "0", 1, 0},
    {"minus replaces a whole selection", 2, "12", 0, 2, "-", "-", 1, 0},
    {"minus in an empty box", 2, "", 0, 0, "-", "-", 1, 0},
    {"nothing in front of the minus sign", 0, "-12", 0, 0, "5", "-12", 0, 1},
    {"no separator without decimals", 0, "12", 2, 0, ",", "12", 2, 1},
    {"third decimal at the end is refused", 2, "5,25", 4, 0, "3", "5,25", 4, 1},
    {"digit inside a full fraction replaces", 2, "5,25", 3, 0, "7", "5,27", 4, 0},
    {"backspace inside a full fraction", 2, "5,25", 3, 0, "\b", "5,5", 2, 0},
    {"backspace at the end", 2, "5,25", 4, 0, "\b", "5,2", 3, 0},
    {"separator cuts what would exceed the decimals", 2, "12345", 1, 0, ",", "1,23", 2, 0},
    {"separator at the end", 2, "12", 2, 0, ",5", "12,5", 4, 0},
    {"letters are refused", 2, "12", 2, 0, "a ", "12", 2, 2},
};

// What the box does with the character the rules hand it: replaces the selection, or erases.
EditState deliver(EditState box, QChar pending) {
    // Backspace erases the selection, or else the character before the caret.
    if (pending == keys::backspace) {
        if (box.selectionLength > 0)
            box.text.remove(box.caret, box.selectionLength);
        else if (box.caret > 0)
            box.text.remove(--box.caret, 1);
    } else {
        // Any other character replaces the selection, or is inserted when there is none, and the
        // caret goes past it.
        box.text.replace(box.caret, box.selectionLength, pending);
        ++box.caret;
    }
    box.selectionLength = 0;
    return box;
}

TEST(NumEditTyping, SequencesOnTheRules) {
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        EditState box{QString::fromUtf8(s.start), s.caret, s.selectionLength};
        int beeps = 0;
        for (const QChar key : QString::fromUtf8(s.keys)) {
            // The rules return the state they made, a beep flag and a pending character; a null
            // pending character leaves the box nothing to insert.
            const TypedCharacter typed = filterTypedCharacter(box, key, s.decimals, commaDecimal);
            beeps += typed.beep;
            box = typed.pending.isNull() ? typed.state : deliver(typed.state, typed.pending);
        }
        EXPECT_EQ(box.text, QString::fromUtf8(s.text));
        EXPECT_EQ(box.caret, s.finalCaret);
        EXPECT_EQ(beeps, s.beeps);
    }
}

// A box left holding only "-", as after "minus in an empty box", reads as 0.
TEST(NumEditTyping, LoneMinusReadsAsZero) {
    EXPECT_EQ(textToValue(u"-", commaDecimal), 0);
}

class NumEditWidgetTest : public ::testing::Test {
protected:
    NumEditWidgetTest() : box(new TNumEdit(&window)) {
        // The same separators as the rules run, so both runs read the keys alike.
        box->setSeparators(commaDecimal);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    // '\b' stands for Backspace; other characters go through toLatin1, so the sequences hold
    // Latin-1 keys only.
    void type(const QString& keys) {
        for (const QChar key : keys) {
            if (key == u'\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClick(box, key.toLatin1());
        }
    }

    QWidget window;
    TNumEdit* box;
};

TEST_F(NumEditWidgetTest, SequencesOnTheBox) {
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        // Decimals go first, since setDecimals rewrites the text and would reformat the start
        // text.
        box->setDecimals(quint8(s.decimals));
        box->setText(QString::fromUtf8(s.start));
        if (s.selectionLength > 0)
            box->setSelection(s.caret, s.selectionLength);
        else
            box->setCursorPosition(s.caret);
        // A new spy for each sequence counts only that sequence's beeps.
        QSignalSpy beeps(box, &TNumEdit::beeped);
        type(QString::fromUtf8(s.keys));
        EXPECT_EQ(box->text(), QString::fromUtf8(s.text));
        EXPECT_EQ(box->cursorPosition(), s.finalCaret);
        EXPECT_EQ(beeps.count(), s.beeps);
    }
}

// Cutting the full fraction and pasting it back works. Pasting "5" at caret 3 of "5,25" then gives
// "5,255", three decimals with no beep, so clipboard keys are not held to the typing rules.
TEST_F(NumEditWidgetTest, ClipboardKeysWorkInsideAFullFraction) {
    box->setDecimals(2);
    box->setText(QStringLiteral("5,25"));
    box->setSelection(2, 2);
    QSignalSpy beeps(box, &TNumEdit::beeped);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("5,"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("5,25"));
    box->setSelection(0, 1);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("5,255"));
    EXPECT_EQ(beeps.count(), 0);
}

// A paste in front of the minus sign is still refused with a beep, as typing a digit there is.
TEST_F(NumEditWidgetTest, PasteInFrontOfTheMinusSignIsRefused) {
    box->setDecimals(0);
    box->setText(QStringLiteral("-12"));
    box->setSelection(1, 1);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    box->setCursorPosition(0);
    QSignalSpy beeps(box, &TNumEdit::beeped);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("-12"));
    EXPECT_EQ(beeps.count(), 1);
}

// OnKeyPress may change the key, and a null key drops it, so "x9x" becomes '7', nothing, '7'.
TEST_F(NumEditWidgetTest, KeyPressHandlerRunsBeforeTheRules) {
    box->setDecimals(0);
    box->setText(QString());
    box->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'x') key = u'7';
        if (key == u'9') key = QChar();
    };
    type(QStringLiteral("x9x"));
    EXPECT_EQ(box->text(), QStringLiteral("77"));
}

} // namespace
