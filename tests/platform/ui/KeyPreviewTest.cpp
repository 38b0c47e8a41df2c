/*
 * Tests of KeyPreview, which shows a form each key press aimed at one of its child widgets before
 * that widget handles it, and of EventHook, which runs a callback for one event type on a widget.
 * The key handler receives the target widget and the event, and returning true consumes the key.
 * Both run their callbacks through the dispatcher. A thrown error or an Abort therefore consumes
 * the key, and only the error is reported as a box.
 */
#include "platform/ui/KeyPreview.h"
#include "platform/ui/Abort.h"
#include "platform/ui/EventHook.h"
#include "support/ui/ScriptedDialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::ui;

namespace {

// A form with an edit that ignores Enter (so Enter travels up to the form) and a memo that takes it.
class KeyPreviewTest : public ::testing::Test {
protected:
    KeyPreviewTest() {
        // addWidget reparents edit and memo to form, which then owns and deletes them.
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(memo);
    }
    // The returned pointer is dropped; the test never deletes the KeyPreview itself.
    void install(KeyPreview::Handler handler) { new KeyPreview(&form, std::move(handler)); }

    ScriptedDialogs dialogs;
    QWidget form;
    QLineEdit* edit = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    // The target widget and key of each event the handler saw, in order.
    QList<QPair<QWidget*, int>> seen;
};

TEST_F(KeyPreviewTest, FormSeesEachKeyOnceBeforeTheControl) {
    install([&](QWidget* target, QKeyEvent* e) {
        seen.append({target, e->key()});
        return e->key() == Qt::Key_X; // the form swallows 'x'
    });
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(memo, Qt::Key_Return);

    const QList<QPair<QWidget*, int>> expected{
        {edit, Qt::Key_Return}, {edit, Qt::Key_A}, {edit, Qt::Key_X}, {memo, Qt::Key_Return}};
    // Each key is seen once with the child as target, even Enter on the edit, which the edit
    // ignores and passes up to the form.
    EXPECT_EQ(seen, expected);
    // Only 'a' reached the edit; 'x' was swallowed when the handler returned true.
    EXPECT_EQ(edit->text(), "a");
    // Returning false let the memo take Enter as a newline.
    EXPECT_EQ(memo->toPlainText(), "\n");
}

TEST_F(KeyPreviewTest, KeysOfOtherWindowsAreNotSeen) {
    install([&](QWidget* target, QKeyEvent* e) {
        seen.append({target, e->key()});
        return false;
    });
    QLineEdit elsewhere;
    QTest::keyClick(&elsewhere, Qt::Key_B);
    // The form's handler sees nothing typed into a separate top-level widget, which still gets its
    // key.
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(elsewhere.text(), "b");
}

TEST_F(KeyPreviewTest, FailingHandlerConsumesTheKeyAndIsReported) {
    install([](QWidget*, QKeyEvent* e) -> bool {
        if (e->key() == Qt::Key_A) throw platform::Abort();
        throw std::runtime_error("key failed");
    });
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_B);
    // Neither key reached the edit: the Abort and the error both consume it.
    EXPECT_EQ(edit->text(), "");
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    // Only the error makes a box; the Abort stays silent.
    EXPECT_EQ(dialogs.messages().messages()[0].text, "key failed");
}

TEST(EventHook, RunsOnTheEventThroughTheDispatcher) {
    ScriptedDialogs dialogs;
    QWidget form;
    int shows = 0;
    new EventHook(&form, QEvent::Show, [&] {
        ++shows;
        throw std::runtime_error("show failed");
    });
    form.show();
    form.hide();
    form.show();
    // Two Show events give two calls: the hook stays installed after its callback throws, and the
    // throw does not stop the form from showing.
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.messages().messages().size(), 2);
}

} // namespace
