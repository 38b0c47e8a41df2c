// The report form base: the re-entry guard around its two report buttons, and its languages.
#include "forms/C_Print_Form5.h"

#include "data/U_Datamodule_Library.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using platform::i18n::LanguageDispatcher;
using platform::ui::ScriptedDialogs;

namespace {

// A report form whose requests run a scripted step; it overrides the preview hook by name and
// binds another handler to the print button, as a derived form's resource may.
class ScriptedReportForm : public TF_Print_Form5 {
public:
    // Assigning OnClick replaces whatever handler the base form bound to B_Imprime. The print
    // request then reaches request() through this lambda and not through a named override, and the
    // re-entry guard is still expected to cover it.
    ScriptedReportForm() {
        B_Imprime->OnClick = [this](QObject* Sender) { request(Sender); };
    }
    void B_VisualizaClick(QObject* Sender) override {
        // The base handler runs first so its own behaviour is kept. The tests then expect
        // requestRunning() to already be true by the time request() records the call.
        TF_Print_Form5::B_VisualizaClick(Sender);
        request(Sender);
    }

    // Runs once inside each request that gets through, if it is set. The scripted steps clear it
    // themselves, so a nested click that slipped past the guard would be recorded but would not
    // schedule another click.
    std::function<void()> step;
    // Holds each request's Sender in order. A click dropped by the guard leaves this list
    // unchanged.
    QList<QObject*> senders;
    // Holds requestRunning() as sampled for each request, one entry per sender, so every entry
    // shows whether the guard was up while the handler ran.
    QList<bool> runningSeen;

private:
    void request(QObject* Sender) {
        senders << Sender;
        // Sampled before step runs, so a failure raised by the step cannot hide the value.
        runningSeen << requestRunning();
        if (step) step();
    }
};

class PrintFormGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form must be shown and active before the tests click. The keyboard shortcut test
        // only reaches the buttons through an active window.
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // A request that lets window messages be processed while a further click is waiting.
    void clickDuringRequest(platform::ui::SpeedButton* second) {
        // The step clears itself first, so a second click that got through would record a sender
        // without queueing yet another click.
        form.step = [this, second] {
            form.step = nullptr;
            // singleShot(0) queues the second click instead of calling it directly. processEvents
            // then delivers it while the first request is still on the stack, which is the
            // re-entry the guard must drop. Five turns give the queued timer several chances to
            // fire.
            QTimer::singleShot(0, second, [second] { second->click(); });
            for (int turn = 0; turn < 5; ++turn)
                QCoreApplication::processEvents();
        };
    }

    // Declared before the form, so it is constructed first and destroyed last. It therefore
    // captures any message box the form raises, including during destruction.
    ScriptedDialogs dialogs;
    ScriptedReportForm form;
};

TEST_F(PrintFormGuardTest, ClickWhileARequestRunsIsDropped) {
    // Three pairs: the same button twice, then each button clicked while the other's request runs.
    // Each case expects only the first click to be recorded.
    for (auto [first, second] : {std::pair{form.B_Visualiza, form.B_Visualiza},
                                 {form.B_Visualiza, form.B_Imprime},
                                 {form.B_Imprime, form.B_Visualiza}}) {
        form.senders.clear();
        form.runningSeen.clear();
        clickDuringRequest(second);
        first->click();
        EXPECT_EQ(form.senders, QList<QObject*>{first});
        // A single true entry: exactly one request ran, and the guard was up during it.
        EXPECT_EQ(form.runningSeen, QList<bool>{true});
        // The guard has to drop once the request returns, or the next pair's first click would be
        // refused.
        EXPECT_FALSE(form.requestRunning());
    }
    // A dropped click is discarded silently, with no message box.
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

TEST_F(PrintFormGuardTest, AKeyOfTheOtherButtonIsDroppedToo) {
    form.step = [this] {
        form.step = nullptr;
        QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);
    };
    form.B_Visualiza->click();
    EXPECT_EQ(form.senders, QList<QObject*>{form.B_Visualiza});
}

TEST_F(PrintFormGuardTest, NextClickRunsAfterAFailedRequest) {
    struct Failure {
        const char* name;
        std::function<void()> raise;
        QStringList shown;
    };
    // Two ways a request can fail. An exception with a message is expected to show that message in
    // a box. platform::Abort is expected to end the request with no box at all.
    const Failure failures[] = {
        {"error",
         [] { throw std::runtime_error("ORA-00942: table or view does not exist"); },
         {"ORA-00942: table or view does not exist"}},
        {"silent abort", [] { throw platform::Abort(); }, {}},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        dialogs.messages().clear();
        form.senders.clear();
        form.step = failure.raise;
        form.B_Visualiza->click();
        // The guard has to be released even when the request ends with an exception.
        EXPECT_FALSE(form.requestRunning());
        QStringList shown;
        for (const auto& message : dialogs.messages().messages())
            shown << message.text;
        EXPECT_EQ(shown, failure.shown);
        // With the step cleared, the next two clicks run normally. Three recorded senders show the
        // guard reopened for both buttons after the failure.
        form.step = nullptr;
        form.B_Imprime->click();
        form.B_Visualiza->click();
        EXPECT_EQ(form.senders, (QList<QObject*>{form.B_Visualiza, form.B_Imprime, form.B_Visualiza}));
    }
}

TEST_F(PrintFormGuardTest, ExitButtonAndToolButton6Close) {
    form.B_Sair->click();
    EXPECT_FALSE(form.isVisible());
    // Shown again so the ToolButton6Click check starts from a visible form and actually tests
    // closing.
    form.show();
    form.ToolButton6Click(nullptr);
    EXPECT_FALSE(form.isVisible());
}

TEST(PrintFormSetup, ConfiguraRunsThePrintDialog) {
    ScriptedDialogs dialogs;
    TF_Print_Form5 form;
    // A null Sender is enough. Exactly one print-dialog request is expected to reach
    // ScriptedDialogs.
    form.B_ConfiguraClick(nullptr);
    EXPECT_EQ(dialogs.printDialog().requests().size(), 1);
}

class PrintFormLanguageTest : public ::testing::Test {
protected:
    // The forms read the global DataModule_Library, so it is set before any form is built.
    // TearDown nulls it so later tests do not see a pointer to a destroyed module.
    void SetUp() override { DataModule_Library = &module; }
    void TearDown() override { DataModule_Library = nullptr; }

    ScriptedDialogs dialogs;
    TDataModule_Library module;
};

TEST_F(PrintFormLanguageTest, SwitchingTheDispatcherRelabelsAnOpenForm) {
    TF_Print_Form5 form;
    form.show();
    struct Labels {
        int language;
        QString caption, view, print, send, exit;
        QString viewHint, printHint, sendHint, exitHint;
    };
    // The languages run in the order 2, 3, 1, so an open form is relabelled several times and the
    // run ends back on language 1. Each row lists the caption, button texts and hints expected
    // after the switch.
    const Labels table[] = {
        {2, "Reporte", "&Ver", "&Imprime", "&Envia", "&Salir", "Vea el informe en video",
         "Imprimir el informe", "Enviar correo", "Cierre la ventana"},
        {3, "Report", "&View", "&Print", "&Send", "E&xit", "View the report on video", "Print the report",
         "Send E-mail", "Close the window"},
        {1, "Relatorio", "&Visualiza", "&Imprime", "&Envia", "&Sair", "Exibir o relatório em vídeo",
         "Imprimir o relatório", "Enviar E-mail", "Fechar a janela"},
    };
    for (const Labels& expected : table) {
        SCOPED_TRACE(expected.language);
        module.siLangDispatcher_Main->setActiveLanguage(expected.language);
        EXPECT_EQ(form.windowTitle(), expected.caption);
        EXPECT_EQ(form.B_Visualiza->text(), expected.view);
        EXPECT_EQ(form.B_Imprime->text(), expected.print);
        EXPECT_EQ(form.B_Envia->text(), expected.send);
        EXPECT_EQ(form.B_Sair->text(), expected.exit);
        EXPECT_EQ(form.B_Visualiza->toolTip(), expected.viewHint);
        EXPECT_EQ(form.B_Imprime->toolTip(), expected.printHint);
        EXPECT_EQ(form.B_Envia->toolTip(), expected.sendHint);
        EXPECT_EQ(form.B_Sair->toolTip(), expected.exitHint);
        // B_Exportar keeps "E&xportar" in every language, so the dispatcher is expected to leave
        // that label alone.
        EXPECT_EQ(form.B_Exportar->text(), "E&xportar");
    }
}

TEST_F(PrintFormLanguageTest, NewFormOpensInTheActiveLanguage) {
    // The language is set before the form exists, so the constructor itself must apply it without
    // waiting for a switch.
    module.siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::English);
    TF_Print_Form5 form;
    EXPECT_EQ(form.B_Sair->text(), "E&xit");
    EXPECT_EQ(form.windowTitle(), "Report");
}

TEST_F(PrintFormLanguageTest, StandardBoxCaptionsAreSpanishOnlyInSpanish) {
    TF_Print_Form5 form;
    auto& messages = platform::ui::messageService();
    struct Case {
        int language;
        QString warning, error, information, confirm;
    };
    // Only language 2 translates the four standard captions. Languages 3 and 1 both keep the
    // English captions.
    const Case cases[] = {
        {2, "Advertencia", "Error", "Información", "Confirmación"},
        {3, "Warning", "Error", "Information", "Confirm"},
        {1, "Warning", "Error", "Information", "Confirm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dialogs.messages().clear();
        module.siLangDispatcher_Main->setActiveLanguage(c.language);
        messages.warning("Warning", "w");
        messages.error("Error", "e");
        messages.information("Information", "i");
        messages.question("Confirm", "q");
        // A caption other than the four standard ones passes through unchanged in every language.
        messages.warning("Balanço", "own caption");
        const auto& shown = dialogs.messages().messages();
        ASSERT_EQ(shown.size(), 5);
        EXPECT_EQ(shown[0].caption, c.warning);
        EXPECT_EQ(shown[1].caption, c.error);
        EXPECT_EQ(shown[2].caption, c.information);
        EXPECT_EQ(shown[3].caption, c.confirm);
        EXPECT_EQ(shown[4].caption, "Balanço");
    }
    // The loop ends on language 1, so the standard Yes text is the English one.
    EXPECT_EQ(platform::ui::standardText(platform::ui::StandardText::Yes), "&Yes");
}

// There is no fixture here: the module lives in an inner scope so the test can watch what happens
// when it is destroyed.
TEST(StandardTexts, EnglishAgainOnceTheDispatcherIsGone) {
    ScriptedDialogs dialogs;
    {
        TDataModule_Library module;
        DataModule_Library = &module;
        TF_Print_Form5 form;
        module.siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::Spanish);
        EXPECT_EQ(platform::ui::standardText(platform::ui::StandardText::Yes), "&Sí");
    }
    // No TearDown runs in this test, so destroying the module itself is expected to clear the
    // global pointer.
    EXPECT_EQ(DataModule_Library, nullptr);
    // Once the dispatcher is gone, the standard texts are expected to fall back to English, and
    // the message service to keep working with plain captions.
    EXPECT_EQ(platform::ui::standardText(platform::ui::StandardText::Yes), "&Yes");
    platform::ui::messageService().warning("Warning", "w");
    EXPECT_EQ(dialogs.messages().messages().value(0).caption, "Warning");
}

} // namespace
