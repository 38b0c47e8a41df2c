/*
 * Tests of Application. The first instance constructed becomes the process-wide instance until it
 * is destroyed. A hidden top-level window is created lazily, only once. Objects taken in through
 * create or adopt are deleted by destroyOwned in the order they were taken, and the hidden window
 * goes with them. Objects deleted elsewhere, directly or through deleteLater, drop out of the
 * owned set. Windows the Application did not create survive both destroyOwned and the
 * Application's own destruction.
 */
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using namespace platform::ui;

namespace {

TEST(Application, FirstInstanceIsTheLibrarysUntilDestroyed) {
    // instance() is global state, so this test needs no Application left alive by an earlier test.
    ASSERT_EQ(Application::instance(), nullptr);
    {
        Application first;
        // Constructing a second Application leaves instance() pointing at the first.
        Application second;
        EXPECT_EQ(Application::instance(), &first);
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST(Application, HiddenWindowIsCreatedOnceAndNeverShown) {
    Application app;
    // hiddenWindow() only reads; it stays null until ensureHiddenWindow creates the window.
    EXPECT_EQ(app.hiddenWindow(), nullptr);
    QWidget* window = app.ensureHiddenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app.ensureHiddenWindow(), window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible());
    // A nonzero winId means a native handle exists, even though the window was never shown.
    EXPECT_NE(window->winId(), WId(0));

    QPointer<QWidget> watch(window);
    // destroyOwned deletes the hidden window too, and hiddenWindow() returns null again
    // afterwards.
    app.destroyOwned();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(app.hiddenWindow(), nullptr);
}

TEST(Application, DestroyOwnedKeepsOrderSkipsDeadObjectsAndSparesForeignWindows) {
    auto app = std::make_unique<Application>();
    QStringList destroyed;
    // track names an object and appends that name when the object is destroyed, so the order of
    // destruction can be compared as a list.
    auto track = [&](QObject* obj, const QString& name) {
        obj->setObjectName(name);
        QObject::connect(obj, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
        return obj;
    };
    QWidget hostWindow;
    hostWindow.show();
    auto* search = app->create<QDialog>();
    track(search, "search");
    auto* freedEarly = app->create<QWidget>();
    track(freedEarly, "freedEarly");
    auto* dataModule = app->adopt(new QObject);
    track(dataModule, "dataModule");
    auto* errorDialog = app->create<QDialog>();
    track(errorDialog, "errorDialog");
    app->adopt(errorDialog); // adopting twice must not delete twice
    // A child of an owned dialog dies with its parent, not through the owned list.
    QPointer<QWidget> child = new QWidget(search);

    delete freedEarly; // e.g. a modal form freed by its caller
    // Three remain: search, dataModule and errorDialog, with errorDialog counted once although it
    // was taken in twice.
    EXPECT_EQ(app->ownedCount(), 3);

    app->destroyOwned();
    // freedEarly was recorded when it was deleted above; the other three follow in the order they
    // were taken in.
    EXPECT_EQ(destroyed, (QStringList{"freedEarly", "search", "dataModule", "errorDialog"}));
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(app->ownedCount(), 0);
    // hostWindow was never given to app, so destroyOwned leaves it open.
    EXPECT_TRUE(hostWindow.isVisible());

    // The application's own destruction releases what was adopted afterwards, and only that.
    QPointer<QWidget> late = app->create<QWidget>();
    // Resetting the pointer runs the destructor while the test can still check late and
    // hostWindow.
    app.reset();
    EXPECT_TRUE(late.isNull());
    EXPECT_TRUE(hostWindow.isVisible());
}

TEST(Application, ForgetsObjectsOthersDestroyed) {
    Application app;
    QWidget* kept = app.create<QWidget>();
    // Modal forms are freed by their caller after each display, some of them later from the loop.
    for (int i = 0; i < 20; ++i)
        delete app.create<QDialog>();
    // deleteLater only queues a deferred delete; sendPostedEvents below runs those deletions
    // without an event loop, so the count can be checked.
    for (int i = 0; i < 20; ++i)
        app.create<QDialog>()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // All forty dialogs are gone by now, leaving only kept.
    EXPECT_EQ(app.ownedCount(), 1);
    EXPECT_TRUE(app.owns(kept));
    QPointer<QWidget> watch(kept);
    app.destroyOwned();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(app.ownedCount(), 0);
}

} // namespace
