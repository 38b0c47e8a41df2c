// Errors marked CTB_ONLINE: the inconsistencies are recorded, shown in their report when there are
// any, and cleared again whatever happened.
#include "ErrorsFixture.h"

#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/GridTableView.h"
#include "platform/ui/widgets/Memo.h"

#include <sqlite3.h>
#include <stdexcept>

using platform::db::DatabaseError;

class AccountingBranchTest : public ErrorsFixture {
protected:
    // Makes the server lose a table behind the session's back, from a connection of its own.
    void renameTable(const char* from, const char* to) {
        // Uses a SQLite connection of its own on the server file, so the session's connection
        // stays open and knows nothing of the change. A failed rename prints SQLite's message.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql = QByteArray("ALTER TABLE ") + from + " RENAME TO " + to;
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(AccountingBranchTest, TheMarkerAnywhereShowsTheRecordedRowsAndNoErrorDialog) {
    addCompany(1, "Comercial Alfa");
    noteInconsistency(1, "05/03/2024", 77, "NF-E", "000123", "Conta contábil não cadastrada");
    noteInconsistency(1, "04/03/2024", 78, "DUPLICATA", "000124", "Centro de custo inativo");
    // accountingError yields the failure the server raises over the noted rows, and the test
    // insists its text carries the marker the branch looks for.
    const DatabaseError error = accountingError();
    ASSERT_TRUE(error.text().contains("CTB_ONLINE")) << error.text().toStdString();
    const QString memoBefore = dialog->Memo1->toPlainText();

    QStringList shownRows;
    int publishedWhileShown = -1;
    // The callback runs while the report form is shown modally, when its grid rows and the
    // published rows can still be read.
    const QWidget* shown = translate(error, [&](QWidget* modal) {
        auto* form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form, F_ProcessarContabilizacaoInconsistencia);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        const auto* model = form->cxGrid1DBTableView1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shownRows << model->index(row, form->cxGrid1DBTableView1CHAVE).data().toString();
        // Taken during the show: at that point both noted rows are published for the form.
        publishedWhileShown = publishedInconsistencies();
    });
    ASSERT_NE(shown, nullptr);
    // The widget shown is the report, not the fixture's error dialog, which stays hidden.
    EXPECT_NE(shown, dialog.data());
    EXPECT_FALSE(dialog->isVisible());
    // Ordered by date: the later noted one first.
    EXPECT_EQ(shownRows, QStringList({"78", "77"}));
    EXPECT_EQ(publishedWhileShown, 2);
    // The clean-up: nothing published, nothing pending; the form is released.
    EXPECT_EQ(publishedInconsistencies(), 0);
    EXPECT_EQ(pendingInconsistencies(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // The accounting branch leaves the dialog's texts alone.
    EXPECT_EQ(dialog->Memo1->toPlainText(), memoBefore);
    EXPECT_TRUE(dialog->technicalMessage().isEmpty());
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

TEST_F(AccountingBranchTest, WithoutRecordedRowsNothingIsShownAndTheCleanUpStillRuns) {
    ASSERT_EQ(pendingInconsistencies(), 0);
    // A plain runtime error with the marker in the middle of its text also takes the accounting
    // branch. With nothing recorded, no form opens and translate returns null.
    const QWidget* shown = translate(std::runtime_error("ORA-20100: falhou CTB_ONLINE no meio do texto"));
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(publishedInconsistencies(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_TRUE(dialog->technicalMessage().isEmpty());
}

TEST_F(AccountingBranchTest, AFailureWhileOpeningTheReportStillCleansUpAndThenGoesOn) {
    addCompany(1, "Comercial Alfa");
    noteInconsistency(1, "05/03/2024", 77, "NF-E", "000123", "Conta contábil não cadastrada");
    const DatabaseError error = accountingError();
    // The company's name cannot be read while the form is created.
    renameTable("VANTO_FIS__EMPRESA", "EMPRESA_FORA");
    std::optional<QString> failure;
    const QWidget* shown = nullptr;
    try {
        // translate is expected to throw: the ORA-00942 from the renamed table leaves it and is
        // caught here.
        shown = translate(error);
    } catch (const DatabaseError& e) {
        failure = e.text();
    }
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->startsWith("ORA-00942")) << failure->toStdString();
    EXPECT_EQ(shown, nullptr);
    // Although the report never opened, nothing is left published or pending and the global form
    // pointer is back to null.
    EXPECT_EQ(publishedInconsistencies(), 0);
    EXPECT_EQ(pendingInconsistencies(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(AccountingBranchTest, OneBlockNotesAndFailsAndItsNotesSurviveTheFailure) {
    // One PL/SQL block notes a row and then calls the verification, so the note and the failure
    // share one server call.
    const DatabaseError error =
        serverError("BEGIN"
                    "  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, "
                    "TO_DATE('05/03/2024', 'DD/MM/YYYY'), 77,"
                    "    'NF-E', '000123', 'Conta contábil não cadastrada');"
                    "  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA;"
                    "END;");
    EXPECT_TRUE(error.text().contains("CTB_ONLINE")) << error.text().toStdString();
    // The noted row is still pending after the block failed, so the failure did not undo it.
    EXPECT_EQ(pendingInconsistencies(), 1);
    int shownRows = -1;
    translate(error, [&](QWidget* modal) {
        shownRows =
            static_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal)->Q_Inconsistencia->recordCount();
    });
    // The form showed the one row the block noted, and the clean-up afterwards leaves none
    // pending.
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(pendingInconsistencies(), 0);
}
