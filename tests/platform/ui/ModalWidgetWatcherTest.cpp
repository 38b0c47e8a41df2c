/*
 * Tests of ModalWidgetWatcher, which waits for a modal widget to appear and runs an action on it,
 * or gives up when none appears within the limit passed as its second argument.
 */
#include "support/ui/ModalWidgetWatcher.h"

#include <QCoreApplication>
#include <QDialog>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

TEST(ModalWidgetWatcher, ClosesADialogRunningItsOwnModalLoop) {
    QDialog dialog;
    // The action runs from inside exec's own loop, and accepting the dialog there is what makes
    // exec return.
    ModalWidgetWatcher watcher([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(watcher.handled());
    EXPECT_FALSE(watcher.gaveUp());
    EXPECT_EQ(watcher.seen(), &dialog);
}

TEST(ModalWidgetWatcher, GivesUpWhenNoModalWidgetAppears) {
    int actions = 0;
    // The loop gives the watcher up to 50 turns of event processing to reach its limit of 5.
    ModalWidgetWatcher watcher([&](QWidget*) { ++actions; }, 5);
    for (int turn = 0; turn < 50 && !watcher.gaveUp(); ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(watcher.gaveUp());
    EXPECT_FALSE(watcher.handled());
    EXPECT_EQ(actions, 0);

    // Having given up, it stays out of later modal loops.
    QDialog dialog;
    // A second watcher closes this dialog so that exec returns; actions then shows that the first
    // watcher never acted.
    ModalWidgetWatcher closer([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(actions, 0);
}

} // namespace
