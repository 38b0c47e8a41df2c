// The error dialog's normal branch: the user text from the server, the technical text kept and
// copied, the dialog reused, closed by OK or Enter, and what happens when the lookup itself fails.
#include "ErrorsFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/widgets/Memo.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "support/BothServers.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using platform::db::DatabaseError;

namespace {

// One case: a trace name, the raw text given to Translate, and the text the memo must show.
struct ShownText {
    const char* name;
    QString raw;
    QString shown;
};

} // namespace

// No server parameter: these tests behave the same whichever server answers.
class ErroDialogTest : public ErrorsFixture {};

// What the dialog shows for an error a server raised, looked up on that server by its code.
class ErroDialogOnBothServersTest : public ErrorsFixture, public ::testing::WithParamInterface<Server> {
protected:
    // Overrides the fixture's server choice with the test parameter: true only for
    // Server::Postgres.
    bool onPostgres() const override { return GetParam() == Server::Postgres; }
};
INSTANTIATE_ON_BOTH_SERVERS(ErroDialogOnBothServersTest);

TEST_P(ErroDialogOnBothServersTest, ShowsTheServersUserTextAndKeepsTheRawOne) {
    // Raised by the server itself, so the first case uses the server's real text for a missing
    // table.
    const DatabaseError missingTable = serverError("select * from vanto.tabela_que_nao_existe");
    // A mapped code shows a fixed user text; an ORA-20001 text loses its code prefix and the
    // following ORA-06512 line; text with no code is shown as it came.
    const ShownText cases[] = {
        {"mapped server error", missingTable.text(), QStringLiteral("Tabela ou visão inexistente.")},
        {"own procedure text", QStringLiteral("ORA-20001: Saldo insuficiente.\nORA-06512: at line 1"),
         QStringLiteral("Saldo insuficiente.")},
        {"text without a code", QStringLiteral("Falha na leitura do arquivo"),
         QStringLiteral("Falha na leitura do arquivo")},
        {"marker in lower case takes the normal branch",
         QStringLiteral("ORA-20100: ctb_online - lançamento sem conta"),
         QStringLiteral("ctb_online - lançamento sem conta")},
    };
    // The mapped case only holds when the server reports ORA-00942, so this is checked before the
    // loop relies on it.
    ASSERT_TRUE(missingTable.text().startsWith("ORA-00942")) << missingTable.text().toStdString();
    for (const ShownText& c : cases) {
        SCOPED_TRACE(c.name);
        QString memo;
        // The memo is read inside act, while the dialog is still up, before translate closes it.
        const QWidget* shown = translate(std::runtime_error(c.raw.toStdString()),
                                         [&](QWidget*) { memo = dialog->Memo1->toPlainText(); });
        // The window shown must be the fixture's shared dialog, not a new one.
        EXPECT_EQ(shown, dialog.data());
        EXPECT_EQ(memo, c.shown);
        // The technical text is kept exactly as raised, even where the memo shows a cleaned one.
        EXPECT_EQ(dialog->technicalMessage(), c.raw);
    }
    // The published inconsistency count stays at zero after all four cases, the lower-case
    // ctb_online one included.
    EXPECT_EQ(publishedInconsistencies(), 0);
}

TEST_P(ErroDialogOnBothServersTest, CopyPutsBothHeadedTextsWithCrLfOnTheClipboardAndStaysOpen) {
    const DatabaseError error = serverError("select * from vanto.tabela_que_nao_existe");
    // Pre-filled, so the exact match below proves Copy replaces the clipboard instead of appending
    // to it.
    dialogs.clipboard().setText("conteúdo anterior");
    bool stillOpen = false;
    translate(error, [&](QWidget*) {
        dialog->Copiarinformaestcnicas1->trigger();
        stillOpen = dialog->isVisible();
    });
    EXPECT_TRUE(stillOpen);
    // Headed shown text, a blank line, then the headed technical text, with every line ended by
    // CRLF.
    EXPECT_EQ(dialogs.clipboard().text(), QStringLiteral("****** Mensagem Exibida ******\r\n"
                                                         "Tabela ou visão inexistente.\r\n"
                                                         "\r\n"
                                                         "****** Mensagem Técnica ******\r\n") +
                                              error.text() + QStringLiteral("\r\n"));
}

// With "", "" the result is the first heading, an empty body line, the blank separator, the second
// heading and an empty body line.
TEST(technicalInformation, TheShownTextKeepsItsLineBreaksAsCrLf) {
    EXPECT_EQ(technicalInformation("linha 1\nlinha 2", "ORA-1"),
              QStringLiteral("****** Mensagem Exibida ******\r\nlinha 1\r\nlinha 2\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nORA-1\r\n"));
    EXPECT_EQ(
        technicalInformation("", ""),
        QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n"));
}

TEST_F(ErroDialogTest, TheMenuOffersCopyAndCloseOnEnter) {
    // Exactly two items, in this order.
    ASSERT_EQ(dialog->PopupMenu1->actions().size(), 2);
    EXPECT_EQ(dialog->PopupMenu1->actions().at(0)->text(), QStringLiteral("Copiar informações técnicas"));
    EXPECT_EQ(dialog->PopupMenu1->actions().at(1)->text(), QStringLiteral("Fechar"));
    // Return is bound to the Close item, which is how Enter closes the dialog.
    EXPECT_EQ(dialog->Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
}

TEST_F(ErroDialogTest, EnterAndOkCloseTheDialogAccepted) {
    // Four ways to close: Return sent to the memo, Return sent to whatever has the focus, a click
    // on SpeedButton1, and the Close item.
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(dialog->Memo1, Qt::Key_Return); },
        // Enter typed at the keyboard: the memo has the focus when the dialog comes up.
        [&] {
            EXPECT_EQ(QApplication::focusWidget(), dialog->Memo1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        [&] { QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton); },
        [&] { dialog->Fechar1->trigger(); },
    };
    for (const auto& close : ways) {
        bool closedByIt = false;
        translate(std::runtime_error("Falha qualquer"), [&](QWidget*) {
            close();
            // Checked inside act: translate would otherwise reject the still-open dialog, and the
            // result would read Rejected instead of Accepted.
            closedByIt = !dialog->isVisible();
        });
        EXPECT_TRUE(closedByIt);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Enter closes without typing a line break into the memo.
        EXPECT_EQ(dialog->Memo1->toPlainText(), QStringLiteral("Falha qualquer"));
    }
}

TEST_P(ErroDialogOnBothServersTest, TheSecondErrorOverwritesBothTextsOfTheFirst) {
    const DatabaseError first = serverError("select * from vanto.tabela_que_nao_existe");
    const DatabaseError second = serverError("select 1/0 x from dual");
    // The first error is shown and closed without copying; the same dialog then takes the second.
    translate(first);
    translate(second, [&](QWidget*) { dialog->Copiarinformaestcnicas1->trigger(); });
    EXPECT_EQ(dialog->technicalMessage(), second.text());
    // The first error's user text is no longer in the memo.
    EXPECT_NE(dialog->Memo1->toPlainText(), QStringLiteral("Tabela ou visão inexistente."));
    // The clipboard is built from the second error alone.
    EXPECT_FALSE(dialogs.clipboard().text().contains(first.text()));
    EXPECT_TRUE(dialogs.clipboard().text().contains(second.text()));
}

TEST_F(ErroDialogTest, ALostConnectionDuringTheLookupEndsWithThatErrorAndNoDialog) {
    // The connection goes, and connecting again fails: the server's file is gone.
    database->close();
    QFile::remove(path);
    bool failed = false;
    const QWidget* shown = nullptr;
    try {
        // The lookup needs the closed connection, so Translate throws the reconnect failure
        // instead of showing the dialog.
        shown = translate(std::runtime_error("ORA-00942: table or view does not exist"));
    } catch (const DatabaseError& e) {
        failed = true;
        // The error that comes out is the reconnect failure, not the ORA-00942 that was being
        // translated.
        EXPECT_FALSE(e.text().contains("ORA-00942")) << e.text().toStdString();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(shown, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    // The technical text was stored before the lookup failed.
    EXPECT_EQ(dialog->technicalMessage(), QStringLiteral("ORA-00942: table or view does not exist"));
}
