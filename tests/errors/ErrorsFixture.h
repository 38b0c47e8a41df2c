#pragma once
// The server fixture with what the error dialog needs around it: the library's application object,
// scripted dialog services, the shared dialog F_Erro, and ways to make the server fail for real.
#include "data/VantoServerFixture.h"
#include "errors/U_Erro.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Application.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include <QPointer>
#include <functional>
#include <memory>

class ErrorsFixture : public VantoServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The error the server raises for the statement; fails the test when it succeeds.
    static platform::db::DatabaseError serverError(const QString& sql);

    // Notes one inconsistency of the accounting operation under way (the package's own procedure).
    static void noteInconsistency(int company, const QString& date, int key, const QString& kind,
                                  const QString& document, const QString& description);
    // The error the accounting check fails the operation with, marked CTB_ONLINE.
    static platform::db::DatabaseError accountingError();
    static int publishedInconsistencies();
    static int pendingInconsistencies();

    // Runs Translate; whatever window it shows modally is given to act once active, and closed
    // afterwards if act left it open. Returns the window shown, or nullptr when none was.
    QWidget* translate(const std::exception& error, const std::function<void(QWidget*)>& act = {});

    platform::ui::ScriptedDialogs dialogs;
    std::unique_ptr<platform::ui::Application> application;
    QPointer<TF_Erro> dialog;
};
