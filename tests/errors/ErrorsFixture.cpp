/*
 * Builds on VantoServerFixture so tests can drive the error dialog against a real server. SetUp
 * creates the library's application object and then one TF_Erro, which every test of the fixture
 * shares. TearDown drops the application and flushes deferred deletes before the server fixture
 * goes. serverError makes the server fail for real, and the package helpers note, check and count
 * accounting inconsistencies. translate runs TF_Erro::Translate under a ModalWidgetWatcher, so a
 * test's act runs while the modal window is up, and the window is rejected afterwards if act left
 * it open.
 */
#include "ErrorsFixture.h"

#include "platform/db/Query.h"

#include <QDialog>
#include <QTest>

using platform::Variant;
using platform::db::DatabaseError;

void ErrorsFixture::SetUp() {
    VantoServerFixture::SetUp();
    // When the base setup skipped or failed fatally, application and dialog stay unset and the
    // test body does not run.
    if (IsSkipped() || HasFatalFailure()) return;
    application = std::make_unique<platform::ui::Application>();
    dialog = application->create<TF_Erro>();
}

void ErrorsFixture::TearDown() {
    application.reset();
    // Forms released with deleteLater go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VantoServerFixture::TearDown();
}

DatabaseError ErrorsFixture::serverError(const QString& sql) {
    try {
        // The statement is expected to throw; the caught DatabaseError carries the server's own
        // text.
        exec(sql);
    } catch (const DatabaseError& e) {
        return e;
    }
    // The statement succeeded: the test is failed but goes on, with an error of empty text.
    ADD_FAILURE() << "no error from: " << sql.toStdString();
    return DatabaseError(QString());
}

void ErrorsFixture::noteInconsistency(int company, const QString& date, int key, const QString& kind,
                                      const QString& document, const QString& description) {
    // The date goes in as text and is turned into a date by to_date with DD/MM/YYYY, so callers
    // pass e.g. "05/03/2024".
    exec(QStringLiteral(
             "BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA("
             ":empresa, to_date(:data, 'DD/MM/YYYY'), :chave, :especie, :documento, :descricao); END;"),
         {{"empresa", Variant(company)},
          {"data", Variant::string(date)},
          {"chave", Variant(key)},
          {"especie", Variant::string(kind)},
          {"documento", Variant::string(document)},
          {"descricao", Variant::string(description)}});
}

DatabaseError ErrorsFixture::accountingError() {
    return serverError(
        QStringLiteral("BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA; END;"));
}

int ErrorsFixture::publishedInconsistencies() {
    return column(QStringLiteral("select count(*) from vanto_fis.inconsistencia_contabilizacao"))
        .value(0)
        .toInt();
}

int ErrorsFixture::pendingInconsistencies() {
    return column(QStringLiteral("select count(*) from vanto_fis.inconsistencia_pendente")).value(0).toInt();
}

QWidget* ErrorsFixture::translate(const std::exception& error, const std::function<void(QWidget*)>& act) {
    // A QPointer goes null if the window is destroyed, so the close step below never touches a
    // deleted window.
    QPointer<QWidget> shown;
    platform::ui::ModalWidgetWatcher watcher([&](QWidget* modal) {
        shown = modal;
        if (!QTest::qWaitForWindowActive(modal)) ADD_FAILURE() << "the modal window never became active";
        if (act) act(modal);
        // Only a window still visible is rejected, so one closed by act keeps its own result, e.g.
        // Accepted.
        if (shown && shown->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
    dialog->Translate(nullptr, error);
    // nullptr when no modal window came up, e.g. when Translate threw before showing one.
    return watcher.handled() ? watcher.seen() : nullptr;
}
