/*
 * Exercises TNumEdit in a shown window, where focus moves through real focus events: the fixture
 * puts the box above a plain QLineEdit, gives it ',' as decimal mark and '.' as grouping mark, and
 * counts OnExit calls. The tests check the defaults and the plain fixed text, all selected, while
 * the box has the focus. They check the grouped displayedText once the box is left, and the range
 * check that keeps the focus in the box. They also check the OnEnter and OnOutOfRange handlers,
 * select-all on a click, and where the number is painted for each alignment.
 */
#include "forms/NumEdit.h"

#include "support/QStringPrinter.h"
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with the box and a plain edit box to move the focus to, which has the focus at first.
class NumEditTest : public ::testing::Test {
protected:
    NumEditTest() : next(new QLineEdit(&window)), box(new TNumEdit(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        // The first separator is the decimal mark and the second the grouping mark, as in
        // "1.234,50".
        box->setSeparators({u',', u'.'});
        // Each accepted leave of the box calls OnExit once; the tests compare exits with that
        // count.
        box->OnExit = [this](QObject* sender) {
            EXPECT_EQ(sender, box);
            ++exits;
        };
        window.show();
        // Focus changes and hasFocus only take effect in the active window, so every test starts
        // after activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Tab focus stands for a keyboard visit of the box; if the box does not take the focus, the
    // helper stops there.
    void enterBox() {
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box->hasFocus());
    }
    // An empty text has no selection, so this is false for an empty box.
    bool allSelected() const { return box->hasSelectedText() && box->selectedText() == box->text(); }

    QWidget window;
    QLineEdit* next;
    TNumEdit* box;
    int exits = 0;
};

TEST_F(NumEditTest, StartsWithItsDefaultsAndAnEmptyText) {
    EXPECT_EQ(box->Decimals(), 2);
    EXPECT_EQ(box->Alignment(), TNumEdit::TAlignment::taRightJustify);
    EXPECT_TRUE(box->ShowSeparator());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(box->Value(), 0);
}

TEST_F(NumEditTest, EditsPlainDigitsAndShowsTheFormattedNumberWhenLeft) {
    enterBox();
    EXPECT_EQ(box->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(allSelected());
    // Entering the empty box filled in 0 as "0,00" and selected it, so these digits replace it,
    // and the typed '.' lands as the decimal ','.
    QTest::keyClicks(box, QStringLiteral("1234.5"));
    EXPECT_EQ(box->displayedText(), QStringLiteral("1234,5"));

    // Leaving rounds to two decimals and groups by thousands: 1234.5 is shown as "1.234,50", and
    // without the separator as "1234,50".
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(box->displayedText(), QStringLiteral("1.234,50"));
    box->setShowSeparator(false);
    EXPECT_EQ(box->displayedText(), QStringLiteral("1234,50"));

    // Back in the box the text is the fixed form again, without grouping, and all selected.
    enterBox();
    EXPECT_EQ(box->text(), QStringLiteral("1234,50"));
    EXPECT_TRUE(allSelected());
    EXPECT_DOUBLE_EQ(box->Value(), 1234.5);
}

TEST_F(NumEditTest, ValueAndDecimalsRewriteTheText) {
    // setValue rounds to Decimals, so -1234.567 becomes "-1234,57"; setDecimals(0) then rewrites
    // the text as "-1235", which is grouped only on display.
    box->setValue(-1234.567);
    EXPECT_EQ(box->text(), QStringLiteral("-1234,57"));
    box->setDecimals(0);
    EXPECT_EQ(box->text(), QStringLiteral("-1235"));
    EXPECT_EQ(box->displayedText(), QStringLiteral("-1.235"));
    enterBox();
    // A new value set while the box has the focus is selected as a whole.
    box->setValue(7);
    EXPECT_TRUE(allSelected());
}

TEST_F(NumEditTest, RangeCheckOnLeaving) {
    struct Case {
        double minValue;
        double maxValue;
        const char* text;
        bool passes;
    };
    // A min and max of 0 both turn the check off, so "-999" passes; "0,5" reads as 0.5, which is
    // below the minimum of 1.
    const Case cases[] = {
        {1, 10, "11", false}, {1, 10, "10", true}, {1, 10, "0,5", false},
        {-5, 0, "3", false},  {-5, 0, "-2", true}, {0, 0, "-999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->setMinValue(c.minValue);
        box->setMaxValue(c.maxValue);
        enterBox();
        box->setText(QString::fromUtf8(c.text));
        // The caret is put at 0, so the select-all checked below can only come from the refused
        // leave.
        box->setCursorPosition(0);
        exits = 0;
        QSignalSpy beeps(box, &TNumEdit::beeped);

        // A refused leave keeps the focus, calls no OnExit and beeps once.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->hasFocus(), !c.passes);
        EXPECT_EQ(exits, c.passes ? 1 : 0);
        EXPECT_EQ(beeps.count(), c.passes ? 0 : 1);
        if (!c.passes) {
            EXPECT_TRUE(allSelected());
            // Kept in the box as typed, not reformatted as on a new visit.
            EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
        }
        // Clearing the range between the two moves lets the second one leave the box, even when
        // the case's text failed the check.
        next->setFocus();
        box->setMinValue(0);
        box->setMaxValue(0);
        next->setFocus();
    }
}

TEST_F(NumEditTest, OutOfRangeHandlerReplacesTheBeep) {
    int outOfRange = 0;
    // Once set, OnOutOfRange is called instead of the beep.
    box->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, box);
        ++outOfRange;
    };
    box->setMinValue(1);
    box->setMaxValue(10);
    enterBox();
    box->setText(QStringLiteral("11"));
    QSignalSpy beeps(box, &TNumEdit::beeped);

    // A focus change by mouse is refused just as Tab is.
    next->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(allSelected());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_EQ(exits, 0);

    // A value in range leaves normally and does not call the handler again.
    box->setText(QStringLiteral("4"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, EnterHandlerRunsOncePerVisit) {
    int enters = 0;
    box->OnEnter = [&](QObject*) { ++enters; };
    enterBox();
    // Activating another window and coming back does not call OnEnter again; only a focus move
    // from the other edit box counts as a new visit.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(enters, 1) << "another window is no visit of the box";
    EXPECT_EQ(exits, 0);
    next->setFocus();
    enterBox();
    EXPECT_EQ(enters, 2);
}

TEST_F(NumEditTest, ClickIntoTheBoxSelectsAll) {
    box->setValue(42);
    next->setFocus();
    // The click that brings the focus selects the whole text.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(allSelected());
    // A second click places the caret as usual.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    EXPECT_FALSE(box->hasSelectedText());
}

// Columns of the unfocused box's image that hold text ink.
std::pair<int, int> inkColumns(TNumEdit& box) {
    const QImage image = box.grab().toImage();
    // The background colour is read three pixels below the top edge, in the middle column, inside
    // the frame.
    const QColor background = image.pixelColor(image.width() / 2, 3);
    int first = image.width(), last = -1;
    // The three-pixel border is skipped, and ink is any pixel at least 80 grey levels darker than
    // the background. With no ink, first stays at the width and last at -1, so last < first means
    // nothing was painted.
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < qGray(background.rgb()) - 80) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(NumEditTest, PaintsTheNumberWhereItsAlignmentSays) {
    // A fixed width of 200 keeps the 30-pixel bounds meaningful. The value 8 with no decimals
    // paints one glyph, and moving the focus away makes the box paint by its alignment.
    box->setFixedWidth(200);
    box->setDecimals(0);
    box->setValue(8);
    next->setFocus();
    const auto [rightFirst, rightLast] = inkColumns(*box);
    box->setAlignment(TNumEdit::TAlignment::taCenter);
    const auto [centreFirst, centreLast] = inkColumns(*box);
    box->setAlignment(TNumEdit::TAlignment::taLeftJustify);
    const auto [leftFirst, leftLast] = inkColumns(*box);

    ASSERT_GE(leftLast, leftFirst) << "no text painted";
    EXPECT_LT(leftLast, 30);
    // The middle of the ink must lie within 4 pixels of the box's centre, here 100.
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, box->width() / 2.0, 4);
    EXPECT_GT(rightFirst, box->width() - 30);
    EXPECT_LT(rightLast, box->width() - 4);
}

TEST(NumEditLayout, PaintedTextStartsByAlignment) {
    const QRect client(2, 2, 100, 20);
    const int width = 30, margin = 3;
    using A = TNumEdit::TAlignment;
    // The client's left of 2 plus the margin of 3 gives 5.
    EXPECT_EQ(TNumEdit::textLeft(A::taLeftJustify, client, width, margin), 5);
    // The right end stands one pixel plus the margin away from the client's right edge.
    EXPECT_EQ(TNumEdit::textLeft(A::taRightJustify, client, width, margin) + width, 102 - margin - 1);
    // The client spans 2 to 102, so a text 30 wide starts at (2 + 102 - 30) / 2 = 37.
    EXPECT_EQ(TNumEdit::textLeft(A::taCenter, client, width, margin), (2 + 102 - 30) / 2);
}

} // namespace
