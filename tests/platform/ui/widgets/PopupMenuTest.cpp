/*
 * Checks how popup menus assigned to a form, a panel and an edit resolve shortcut keys. The menu
 * of the focused control, or of its nearest ancestor that has the key, runs the item. The form's
 * menu serves controls with no nearer match. Keys with no enabled, visible item reach the control
 * as typing. menuFor adds one item whose handler records the menu's name in ran, and
 * ScriptedDialogs captures error messages so a throwing handler can be checked.
 */
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/Form.h"

#include "platform/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::ui;

namespace {

// A form with a panel holding an edit; the form, the panel and the edit may each have a menu.
class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest() {
        // The client area holds panel and other, and the edit sits inside panel. So the edit's
        // ancestors are panel and then the form, while other has only the form.
        auto* layout = new QVBoxLayout(form.clientArea());
        layout->addWidget(panel);
        layout->addWidget(other);
        (new QVBoxLayout(panel))->addWidget(edit);
    }
    PopupMenu* menuFor(QWidget* control, const QString& name, QKeySequence key) {
        auto* menu = new PopupMenu(&form);
        // The handler appends the name to ran so a test can tell which menu fired.
        menu->addItem(name, name, key, [this, name] { ran << name; });
        menu->assignTo(control);
        return menu;
    }
    void showForm() {
        form.show();
        // ASSERT inside a helper returns only from the helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    ScriptedDialogs dialogs;
    Form form;
    QWidget* panel = new QWidget;
    QLineEdit* edit = new QLineEdit;
    QLineEdit* other = new QLineEdit;
    QStringList ran;
};

TEST_F(PopupMenuTest, NearestMenuWithTheShortcutWinsWhileTheMenuIsClosed) {
    menuFor(edit, "edit", Qt::Key_F5);
    menuFor(panel, "panel", Qt::Key_F5);
    form.setPopupMenu(menuFor(nullptr, "form", Qt::Key_F5));
    showForm();

    struct Case {
        QWidget* focus;
        QKeySequence key;
        QString expected;
    };
    // The panel's menu never fires here: from the edit, the edit's own menu is nearer, and other
    // lies outside the panel.
    const Case cases[] = {
        {edit, Qt::Key_F5, "edit"},
        {other, Qt::Key_F5, "form"},
    };
    for (const Case& c : cases) {
        ran.clear();
        c.focus->setFocus();
        QTest::keySequence(c.focus, c.key);
        EXPECT_EQ(ran, QStringList{c.expected});
    }
}

TEST_F(PopupMenuTest, ParentsMenuServesKeysTheControlsMenuLacks) {
    menuFor(edit, "edit", Qt::Key_F5);
    menuFor(panel, "panel", Qt::Key_F6);
    showForm();
    edit->setFocus();
    // The edit's menu has no F6, so the key goes to the panel's menu. F7 is in no menu and runs
    // nothing.
    QTest::keyClick(edit, Qt::Key_F6);
    QTest::keyClick(edit, Qt::Key_F7);
    EXPECT_EQ(ran, QStringList{"panel"});
}

TEST_F(PopupMenuTest, DisabledOrHiddenItemsAndOtherKeysPassToTheControl) {
    PopupMenu* menu = menuFor(edit, "x", Qt::Key_X);
    showForm();
    edit->setFocus();
    menu->actions().first()->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_X);
    menu->actions().first()->setEnabled(true);
    menu->actions().first()->setVisible(false);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_TRUE(ran.isEmpty());
    // Both blocked X presses and the A were typed into the edit as text, giving "xxa".
    EXPECT_EQ(edit->text(), "xxa");
    menu->actions().first()->setVisible(true);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(ran, QStringList{"x"});
    // With the item visible again, X runs it and is consumed, so the text stays "xxa".
    EXPECT_EQ(edit->text(), "xxa");
}

TEST_F(PopupMenuTest, ItemHandlerRunsThroughTheDispatcher) {
    auto* menu = new PopupMenu(&form);
    // The handler's exception is expected to surface as exactly one captured message carrying its
    // what() text.
    menu->addItem("fail", "Fail", Qt::Key_F9, [] { throw std::runtime_error("menu failed"); });
    form.setPopupMenu(menu);
    showForm();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F9);
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages()[0].text, "menu failed");
}

TEST_F(PopupMenuTest, ReassigningAMenuMovesIt) {
    PopupMenu* menu = menuFor(edit, "m", Qt::Key_F5);
    menu->assignTo(other);
    // Assigning the menu to another control detaches it from the first. Deleting the menu also
    // clears the lookup for its last control.
    EXPECT_EQ(PopupMenu::of(edit), nullptr);
    EXPECT_EQ(PopupMenu::of(other), menu);
    delete menu;
    EXPECT_EQ(PopupMenu::of(other), nullptr);
}

} // namespace
