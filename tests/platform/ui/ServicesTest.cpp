/*
 * Tests of the UI services reached through messageService, clipboardService and fileOpenerService.
 * The scripted versions that ScriptedDialogs installs record every message box, clipboard text and
 * opened file without touching the desktop. Nested ScriptedDialogs each restore the services that
 * were in place before them. Scripted boxes answer from a queue first, then from a set default,
 * then with the box's own default. The default services use the system clipboard and a real
 * QMessageBox, and they start programs directly with their arguments, without a shell.
 */
#include "support/TempDir.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

TEST(ScriptedMessageService, RecordsEveryBoxAndAnswersQueueThenDefault) {
    ScriptedMessageService boxes;
    // One queued answer serves only the next box.
    boxes.queueAnswer(MessageButton::No);
    EXPECT_EQ(boxes.question("Confirmação", "Excluir?"), MessageButton::No);
    // Queue empty, no default: the box's own default.
    EXPECT_EQ(boxes.question("Confirmação", "Excluir?"), MessageButton::Yes);
    // A warning's own default is Ok.
    EXPECT_EQ(boxes.warning("Aviso", "Data inválida"), MessageButton::Ok);
    // For Retry and Cancel, the box's own default is Cancel.
    EXPECT_EQ(boxes.show(MessageKind::Information, "", "", MessageButton::Retry | MessageButton::Cancel),
              MessageButton::Cancel);
    // setDefaultAnswer applies once the queue is empty, ahead of the box's own default.
    boxes.setDefaultAnswer(MessageButton::Cancel);
    EXPECT_EQ(boxes.error("Erro", "falhou", MessageButton::Ok | MessageButton::Cancel),
              MessageButton::Cancel);

    // All five boxes are recorded, whatever answer each one got.
    ASSERT_EQ(boxes.messages().size(), 5);
    const auto& first = boxes.messages()[0];
    EXPECT_EQ(first.kind, MessageKind::Question);
    EXPECT_EQ(first.caption, "Confirmação");
    EXPECT_EQ(first.text, "Excluir?");
    // question offers Yes and No.
    EXPECT_EQ(first.buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_EQ(boxes.messages()[2].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.messages()[4].kind, MessageKind::Error);
}

TEST(ScriptedDialogs, InstallsStandInsAndPutsBackWhatWasThereBefore) {
    // The services in place before any ScriptedDialogs are kept so their return can be checked at
    // the end.
    MessageService* defaultMessages = &messageService();
    ClipboardService* defaultClipboard = &clipboardService();
    FileOpenerService* defaultOpener = &fileOpenerService();
    {
        ScriptedDialogs outer;
        EXPECT_EQ(&messageService(), &outer.messages());
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&messageService(), &inner.messages());
            EXPECT_EQ(&clipboardService(), &inner.clipboard());
            EXPECT_EQ(&fileOpenerService(), &inner.files());
        }
        EXPECT_EQ(&messageService(), &outer.messages());
        EXPECT_EQ(&clipboardService(), &outer.clipboard());
        EXPECT_EQ(&fileOpenerService(), &outer.files());
    }
    EXPECT_EQ(&messageService(), defaultMessages);
    EXPECT_EQ(&clipboardService(), defaultClipboard);
    EXPECT_EQ(&fileOpenerService(), defaultOpener);
}

TEST(ScriptedDialogs, ClipboardAndFileOpenerStayPrivateToTheTest) {
    // The system clipboard is set first to show that the scripted clipboard leaves it alone.
    QGuiApplication::clipboard()->setText("system");
    ScriptedDialogs dialogs;
    // The \r\n line ends come back unchanged.
    clipboardService().setText("linha 1\r\nlinha 2\r\n");
    EXPECT_EQ(clipboardService().text(), "linha 1\r\nlinha 2\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "system");

    EXPECT_TRUE(fileOpenerService().openFile("/tmp/a.xlsx"));
    // After setSucceeds(false), openFile fails, yet the failed call is still recorded.
    dialogs.files().setSucceeds(false);
    EXPECT_FALSE(fileOpenerService().openFile("/tmp/b.pdf"));
    EXPECT_EQ(dialogs.files().openedFiles(), (QStringList{"/tmp/a.xlsx", "/tmp/b.pdf"}));
}

TEST(DefaultServices, ClipboardRoundTripsThroughTheSystemClipboard) {
    // The default service writes to and reads from the real system clipboard.
    clipboardService().setText("Mensagem Técnica");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Mensagem Técnica");
    QGuiApplication::clipboard()->setText("from elsewhere");
    EXPECT_EQ(clipboardService().text(), "from elsewhere");
}

TEST(DefaultServices, MessageBoxShowsCaptionTextButtonsAndReturnsThePressedOne) {
    struct Case {
        MessageButton press;
    } cases[] = {{MessageButton::Yes}, {MessageButton::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.press));
        QString caption, text;
        QMessageBox::StandardButtons shown;
        // The watcher catches the QMessageBox that question() opens modally and inspects it before
        // clicking.
        ModalWidgetWatcher watcher([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            shown = box->standardButtons();
            box->button(c.press == MessageButton::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        const MessageButton answer = messageService().question("Confirmação", "Deseja sair?");
        // handled() shows that the answer came from a click in the box.
        ASSERT_TRUE(watcher.handled());
        EXPECT_EQ(answer, c.press);
        EXPECT_EQ(caption, "Confirmação");
        EXPECT_EQ(text, "Deseja sair?");
        EXPECT_EQ(shown, QMessageBox::Yes | QMessageBox::No);
    }
}

} // namespace

TEST(FileOpenerService, StartsAProgramWithEachArgumentAsItIsAndNoShell) {
    // A null return shows that no other service was installed, so the default service is the one
    // under test.
    ASSERT_EQ(installFileOpenerService(nullptr), nullptr); // the desktop's own service
    // A program that cannot be found makes startProgram return false.
    EXPECT_FALSE(fileOpenerService().startProgram(QStringLiteral("no-such-program-here"), {}));

    TempDir dir;
    // A shell would run the second command and split the name at its blanks.
    const QString name = dir.file(QStringLiteral("a b; touch injected"));
    ASSERT_TRUE(fileOpenerService().startProgram(QStringLiteral("touch"), {name}));
    // The program runs on its own: wait for its file (no figure about speed is asserted).
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(name) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(QFile::exists(name));
    // A single file, named exactly as given, shows that touch got the name as one argument and
    // that no second command ran.
    EXPECT_EQ(QDir(dir.file(QString())).entryList(QDir::Files),
              QStringList{QStringLiteral("a b; touch injected")});
}
