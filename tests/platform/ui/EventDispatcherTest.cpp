/*
 * Tests of dispatch, which runs a callable at once and turns what it throws into the application's
 * error reporting. platform::Abort ends silently. A std::exception goes to the handler set with
 * setExceptionHandler or, when none is set, to an error box captioned with the application title,
 * with passwords masked. Anything else shows unknownErrorText(). A handler tied to an owner object
 * is dropped when that owner dies, and a handler that throws falls back to the plain box with its
 * own error. ScriptedDialogs records the boxes, and the signal bindings are checked to take the
 * same path.
 */
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventBinding.h"
#include "support/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace platform::ui;

namespace {

class DispatcherTest : public ::testing::Test {
protected:
    // The title set here is the caption expected on each plain error box below.
    DispatcherTest() { app.setTitle(QStringLiteral("Relatórios")); }

    // Installs a handler owned by a fresh object and records what reaches it.
    QObject* installRecordingHandler() {
        // A fresh owner on each call, so that resetting handlerOwner destroys the object the
        // handler is tied to.
        handlerOwner = std::make_unique<QObject>();
        // The handler only records e.what(), so tests can tell a handled error from a shown box.
        app.setExceptionHandler(handlerOwner.get(), [this](const std::exception& e) { handled << e.what(); });
        return handlerOwner.get();
    }
    // Every box recorded by the scripted message service since it was last cleared.
    const QList<ScriptedMessageService::Message>& boxes() { return dialogs.messages().messages(); }

    ScriptedDialogs dialogs;
    Application app;
    std::unique_ptr<QObject> handlerOwner;
    QStringList handled;
};

TEST_F(DispatcherTest, SilentAbortShowsNothingWithOrWithoutHandler) {
    // Both passes share one fixture, so the checks in the second pass also show that the first
    // left no box or record behind.
    for (bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "handler installed" : "no handler");
        if (withHandler) installRecordingHandler();
        bool ran = false;
        // ran is checked right after the call, which shows dispatch runs the lambda at once and
        // swallows the Abort.
        dispatch([&] {
            ran = true;
            throw platform::Abort();
        });
        EXPECT_TRUE(ran);
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_TRUE(handled.isEmpty());
    }
}

TEST_F(DispatcherTest, ErrorGoesToInstalledHandlerAndNoBoxIsShown) {
    installRecordingHandler();
    dispatch([] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
    // The handler receives the exception's text unchanged.
    EXPECT_EQ(handled, QStringList{"ORA-00942: table or view does not exist"});
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DispatcherTest, WithoutHandlerAPlainErrorBoxShowsTheRawText) {
    dispatch([] { throw std::runtime_error("Período inválido"); });
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes()[0].caption, "Relatórios");
    EXPECT_EQ(boxes()[0].text, "Período inválido");
    // The plain box offers only an Ok button.
    EXPECT_EQ(boxes()[0].buttons, MessageButtons(MessageButton::Ok));
}

TEST_F(DispatcherTest, HandlerOfADestroyedOwnerIsNeverCalled) {
    installRecordingHandler();
    // Destroying the owner removes the handler, so hasExceptionHandler reports false and the next
    // error falls through to the box.
    handlerOwner.reset();
    EXPECT_FALSE(app.hasExceptionHandler());

    dispatch([] { throw std::runtime_error("after exit"); });
    EXPECT_TRUE(handled.isEmpty());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].text, "after exit");
}

TEST_F(DispatcherTest, ReplacedHandlerIsNotDroppedWhenTheOldOwnerDies) {
    installRecordingHandler();
    QStringList second;
    QObject secondOwner;
    // The first owner is moved out of the fixture so that it can be destroyed after its handler
    // has been replaced.
    auto firstOwner = std::move(handlerOwner);
    app.setExceptionHandler(&secondOwner, [&](const std::exception& e) { second << e.what(); });
    // Destroying the owner of the replaced handler must leave the second handler installed.
    firstOwner.reset();

    dispatch([] { throw std::runtime_error("x"); });
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_EQ(second, QStringList{"x"});
}

TEST_F(DispatcherTest, NonStandardExceptionShowsTheGenericText) {
    // An int is not a std::exception and has no text to show, so the box uses unknownErrorText()
    // instead.
    dispatch([] { throw 42; });
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].text, unknownErrorText());
}

TEST_F(DispatcherTest, FailingHandlerFallsBackToThePlainBox) {
    // A null owner is accepted, and the handler still runs.
    app.setExceptionHandler(nullptr,
                            [](const std::exception&) { throw std::runtime_error("lookup failed"); });
    dispatch([] { throw std::runtime_error("original"); });
    ASSERT_EQ(boxes().size(), 1);
    // The box shows the error the handler threw, not the original one.
    EXPECT_EQ(boxes()[0].text, "lookup failed");

    // Cleared between the two halves so that the second can check that no box appears at all.
    dialogs.messages().clear();
    app.setExceptionHandler(nullptr, [](const std::exception&) { throw platform::Abort(); });
    dispatch([] { throw std::runtime_error("original"); });
    // An Abort thrown by the handler is as silent as one thrown by the dispatched code.
    EXPECT_TRUE(boxes().isEmpty());
}

// Before DBSync installs the error dialog, and when the dialog's own lookup fails, the raw text goes
// to the plain box: it shows the text with the passwords taken out, and the rest as it came.
TEST_F(DispatcherTest, ThePlainBoxShowsNoPassword) {
    // The raw text holds a secret in two forms: a PASSWORD= value and a quoted IDENTIFIED BY
    // value.
    const QString raw = QStringLiteral(
        "ORA-01017: invalid username/password; logon denied (USER NAME=ANA PASSWORD=1, role VANTO_USER "
        "IDENTIFIED BY \"VANTO_FIS\")");
    // Both secrets become ***, quotes included; every other character stays as it came.
    const QString shown = QStringLiteral(
        "ORA-01017: invalid username/password; logon denied (USER NAME=ANA PASSWORD=***, role VANTO_USER "
        "IDENTIFIED BY ***)");
    // Without a handler the raw text is the handler's error; with a failing one, the handler's own.
    for (const bool failingHandler : {false, true}) {
        SCOPED_TRACE(failingHandler ? "the handler itself fails" : "no handler installed yet");
        dialogs.messages().clear();
        if (failingHandler)
            app.setExceptionHandler(
                nullptr, [&](const std::exception&) { throw std::runtime_error(raw.toStdString()); });
        // With a failing handler the dispatched error itself is never shown; the raw text arrives
        // as the handler's own error.
        const std::string thrown =
            failingHandler ? "ORA-00942: table or view does not exist" : raw.toStdString();
        dispatch([&] { throw std::runtime_error(thrown); });
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].text, shown);
    }
}

TEST(DispatcherWithoutApplication, CaptionIsTheProcessDisplayName) {
    ScriptedDialogs dialogs;
    // No Application exists, so there is no title to use as the caption.
    ASSERT_EQ(Application::instance(), nullptr);
    dispatch([] { throw std::logic_error("early"); });
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    // Without an Application the caption falls back to QGuiApplication::applicationDisplayName().
    EXPECT_EQ(dialogs.messages().messages()[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(dialogs.messages().messages()[0].text, "early");
}

// A handler that throws from inside a signal emission would unwind through Qt if it were not
// dispatched; the test would then end with an uncaught exception instead of a recorded box.
TEST_F(DispatcherTest, BoundSignalsRunThroughTheDispatcher) {
    QPushButton button;
    int clicks = 0;
    onClicked(&button, [&] {
        ++clicks;
        throw std::runtime_error("click failed");
    });
    button.click();
    EXPECT_EQ(clicks, 1);

    QAction action;
    // An Abort from a triggered action shows no box, which is why only two boxes are expected
    // below.
    onTriggered(&action, [] { throw platform::Abort(); });
    action.trigger();

    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    int seenIndex = -1;
    // connectHandler passes the signal's argument through, so the new index reaches the handler.
    connectHandler(&combo, &QComboBox::currentIndexChanged, [&](int index) {
        seenIndex = index;
        throw std::runtime_error("index failed");
    });
    combo.setCurrentIndex(2);
    EXPECT_EQ(seenIndex, 2);

    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0].text, "click failed");
    EXPECT_EQ(boxes()[1].text, "index failed");
}

TEST_F(DispatcherTest, BindingEndsWithTheContextObject) {
    QPushButton button;
    int clicks = 0;
    {
        QObject context;
        // The context bounds the connection: once context is destroyed the handler is
        // disconnected, so the second click is not counted.
        connectHandler(&button, &QAbstractButton::clicked, &context, [&] { ++clicks; });
        button.click();
    }
    button.click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
