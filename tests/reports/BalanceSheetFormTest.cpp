// The balance-sheet form: its defaults, the company the user may see, the warehouse list and its
// lookup, the checks before a request, the two report buttons, and the header captions.
#include "BalanceSheetFixture.h"

#include "data/U_VANTO.h"
#include "data/session/ServerSessionSetup.h"
#include "forms/CancellableRun.h"
#include "forms/U_Preview.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DateEdit.h"
#include "platform/ui/widgets/LookupComboBox.h"
#include "platform/ui/widgets/Memo.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "reports/balance_sheet/BalanceSheetDetailWindow.h"
#include "reports/balance_sheet/BalanceSheetLayout.h"
#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Variant;

namespace {

// Sorts a copy and returns it, so listed() compares the list table's codes whatever order the
// server returns them in.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

// Each test starts with companies 1, 5 and 7, of which the current user may see only 1 and 5, and
// with warehouses 10 (company 1), 11 and 12 (company 5) and 13 (company 7). Warehouse 12 is the
// only inactive one. The form is built and shown only after all these rows exist.
class BalanceSheetFormTest : public BalanceSheetFixture {
protected:
    void SetUp() override {
        BalanceSheetFixture::SetUp();
        // Company 7 exists in the database but is never granted, so it must never reach the
        // company list or the lookup.
        addCompany(1, QStringLiteral("Matriz"));
        addCompany(5, QStringLiteral("Filial"));
        addCompany(7, QStringLiteral("Oculta"));
        allow(1);
        allow(5);
        for (auto [codigo, empresa] : {std::pair{10, 1}, {11, 5}, {12, 5}, {13, 7}})
            addWarehouse(codigo, empresa);
        // Every warehouse is made active first and then 12 alone is switched off, so the lookup
        // tests can tell the active filter from the company filter.
        exec(QStringLiteral("update vanto_mat.almoxarifado set ativo = 1"));
        exec(QStringLiteral("update vanto_mat.almoxarifado set ativo = 0 where codigo_almoxarifado = 12"));
        // Exceptions that escape a click land in errors as their what() text instead of an error
        // box, so tests can assert on the exact message or on its absence.
        application.setExceptionHandler(
            nullptr, [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // The form's warehouse button uses the global lookup dialog; pointing it at the member
        // lets lookUp read the offered rows and answer the dialog.
        F_PesquisaGlobal5 = &lookup;
        form = std::make_unique<TF_RBalancoPatrimonialFinanceiro>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        // The form goes first, while the global pointer and the fixture's database still exist;
        // the pointer is cleared before the member dialog it points to is destroyed.
        form.reset();
        F_PesquisaGlobal5 = nullptr;
        BalanceSheetFixture::TearDown();
    }

    static void allow(int empresa) {
        // Grants the current user one company. The form reads these grants when it is built, so a
        // later change only shows after reopenForm.
        exec(QStringLiteral("insert into vanto.usuario_empresa (usuario, codigo_empresa) values (:u, :e)"),
             {{"u", Variant(data::UsuarioAtual())}, {"e", Variant(empresa)}});
    }
    // A fresh form for the session's current company, shown as the host shows it.
    void reopenForm(double empresaSessao) {
        // The old form is destroyed before the session company changes; the new one reads that
        // company when it is constructed and shown.
        form.reset();
        data::setSessionCompany(QStringLiteral("Data_Base"), empresaSessao);
        form = std::make_unique<TF_RBalancoPatrimonialFinanceiro>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    static QStringList listed() {
        // The form writes the memo's warehouse codes into clausula_in under key 1, and this reads
        // them back sorted.
        return sorted(column(QStringLiteral("select numero from vanto.clausula_in where chave = 1")));
    }
    void setPeriod() {
        // March 2026 with its last day as the base date, the same period the fixture's statements
        // use by default.
        form->Edt_DataInicio->setDate(QDate(2026, 3, 1));
        form->Edt_DataFim->setDate(QDate(2026, 3, 31));
        form->Edt_DataBase->setDate(QDate(2026, 3, 31));
    }
    // Runs the warehouse lookup; act sees the dialog's rows (first column) and picks one or cancels.
    QStringList lookUp(const std::function<void(TF_PesquisaGlobal5&)>& act) {
        // The watcher's callback runs while the lookup is shown modally, inside the click below,
        // so the callback must close the dialog or click() would never return.
        QStringList offered;
        platform::ui::ModalWidgetWatcher watcher([&](QWidget*) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&lookup));
            // Only the first column is read; for this dialog it holds the warehouse code.
            const auto* grid = lookup.findChild<QAbstractItemView*>();
            for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
                offered << grid->model()->index(row, 0).data().toString();
            act(lookup);
            // If act left the dialog open, rejecting it here ends the modal loop.
            if (lookup.isVisible()) lookup.reject();
        });
        form->Btn_PesquisaAlmoxarifado->click();
        // Without this check, a lookup that never appeared would pass as one that offered nothing.
        EXPECT_TRUE(watcher.handled()) << "the lookup was not shown";
        return offered;
    }

    platform::ui::Application application;
    // Records message boxes and print-dialog requests instead of showing them, and answers the
    // print dialog as a test scripts it.
    platform::ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 lookup;
    std::unique_ptr<TF_RBalancoPatrimonialFinanceiro> form;
    QStringList errors;
};

TEST_F(BalanceSheetFormTest, ShowsTodayTheCurrentCompanyAndAllLocalCompanies) {
    const QDate today = QDate::currentDate();
    for (auto* edit : {form->Edt_DataInicio, form->Edt_DataFim, form->Edt_DataBase})
        EXPECT_EQ(edit->date(), today);
    // The company combo starts on company 1, and its entries are only the two granted companies;
    // company 7 is left out.
    EXPECT_EQ(form->cbxEmpresa->keyValue().toInt(), 1);
    EXPECT_EQ(form->cbxEmpresa->currentText(), QStringLiteral("( 01) Matriz"));
    // The companies the user may see, codes in the server's '00' format; "<Todas>" first among the local
    // ones.
    QStringList empresas;
    for (int i = 0; i < form->cbxEmpresa->count(); ++i)
        empresas << form->cbxEmpresa->itemText(i);
    EXPECT_EQ(empresas, (QStringList{"( 01) Matriz", "( 05) Filial"}));
    // Key 0 is the " <Todas>" entry; the local-company combo has three entries in all.
    EXPECT_EQ(form->cbxEmpresaLocal->keyValue().toInt(), 0);
    EXPECT_EQ(form->cbxEmpresaLocal->currentText(), QStringLiteral(" <Todas>"));
    EXPECT_EQ(form->cbxEmpresaLocal->count(), 3);
}

TEST_F(BalanceSheetFormTest, ASessionCompanyTheUserMayNotSeeLeavesTheFirstOneTheUserMaySee) {
    // One bank account and the stock of one warehouse per company, each with figures of its own.
    addBankAccount({.id = 1, .numero = "100", .nome = "Conta Matriz", .saldoInicial = 1000, .empresa = 1});
    addBankAccount({.id = 5, .numero = "500", .nome = "Conta Filial", .saldoInicial = 500, .empresa = 5});
    addBankAccount({.id = 7, .numero = "700", .nome = "Conta Oculta", .saldoInicial = 7000, .empresa = 7});
    // Each stock figure is quantity times unit cost: 10 x 1.0 = 10 in warehouse 10, 3 x 5.0 = 15
    // in warehouse 11 and 2 x 100.0 = 200 in warehouse 13, which belongs to company 7 and so must
    // never appear.
    addMaterial(1);
    addStockMovement(10, 1, day(1, 2), 10, 1.0);
    addStockMovement(11, 1, day(1, 2), 3, 5.0);
    addStockMovement(13, 1, day(1, 2), 2, 100.0);

    struct Case {
        const char* name;
        int sessao;
        bool semMatriz; // the user may no longer see company 1
        int empresa;
        QString cabecalho;
        double bancos;
        double estoque;
    };
    // A session company the user may not see, one that does not exist, or 0 all fall back to
    // company 1. The last case must stay last, because the grant it deletes stays deleted for any
    // later iteration.
    const Case cases[] = {
        {"a company the user may see", 5, false, 5, "( 05) Filial", 500, 15},
        {"a company the user may not see", 7, false, 1, "( 01) Matriz", 1000, 10},
        {"a company that does not exist", 3, false, 1, "( 01) Matriz", 1000, 10},
        {"all companies", 0, false, 1, "( 01) Matriz", 1000, 10},
        {"the first one is hidden as well", 1, true, 5, "( 05) Filial", 500, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With company 1's grant gone, the first company the user may see becomes 5 even though
        // the session asks for 1.
        if (c.semMatriz) exec(QStringLiteral("delete from vanto.usuario_empresa where codigo_empresa = 1"));
        reopenForm(c.sessao);
        EXPECT_EQ(form->cbxEmpresa->keyValue().toInt(), c.empresa);
        EXPECT_EQ(form->cbxEmpresa->currentText(), c.cabecalho);

        setPeriod();
        // The memo names warehouses of all three companies; only the chosen company's count, so
        // the stock total is 10 or 15 and never includes warehouse 13's 200.
        form->MAlmoxarifado->setLines({"10", "11", "13"});
        ASSERT_TRUE(form->prepareRequest());
        EXPECT_EQ(form->Qr_Relatorio->paramByName(QStringLiteral("CODIGO_EMPRESA")).value().toDouble(),
                  c.empresa);
        // Here the ORDEM 1 rows are the bank accounts, so their VALOR_TOTAL sum is the chosen
        // company's account balance: 1000 or 500.
        EXPECT_DOUBLE_EQ(sumWhere(*form->Qr_Relatorio, QStringLiteral("VALOR_TOTAL"), 1), c.bancos);
        EXPECT_DOUBLE_EQ(sumWhere(*form->Qr_Estoque, QStringLiteral("VALOR"), 0), c.estoque);
        // Calls the header step directly, so the company caption can be checked without rendering
        // any pages.
        form->ppReportBeforePrint();
        EXPECT_EQ(form->layout().ppEmpresa->caption(), c.cabecalho);
    }
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

// With no grant at all, the form opens with an empty company combo and a null key, and both report
// buttons must stop at the company check.
TEST_F(BalanceSheetFormTest, WithNoCompanyTheUserMaySeeNothingRuns) {
    exec(QStringLiteral("delete from vanto.usuario_empresa"));
    reopenForm(1);
    EXPECT_EQ(form->cbxEmpresa->count(), 0);
    EXPECT_TRUE(form->cbxEmpresa->keyValue().isNull());
    EXPECT_EQ(form->cbxEmpresa->currentText(), QString());

    setPeriod();
    form->MAlmoxarifado->setLines({"10"});
    // A code placed in the list table beforehand shows that a refused request never rewrites the
    // table.
    data::InserirClausulaIn(1, Variant(99));
    {
        // Any modal that appears, such as a preview, is rejected at once; handled() stays false
        // only if none appeared.
        platform::ui::ModalWidgetWatcher watcher(
            [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        for (platform::ui::SpeedButton* button : {form->B_Visualiza, form->B_Imprime}) {
            SCOPED_TRACE(button->objectName().toStdString());
            dialogs.messages().clear();
            // Each click must give exactly one message and leave the focus on the company combo.
            button->click();
            ASSERT_EQ(dialogs.messages().messages().size(), 1);
            EXPECT_EQ(dialogs.messages().messages().front().text,
                      QStringLiteral("Atenção! A Empresa deve ser informada!."));
            EXPECT_EQ(form->focusWidget(), form->cbxEmpresa);
        }
        EXPECT_FALSE(watcher.handled()) << "a preview was shown";
    }
    // A silent abort: no error box, no preview, no printer, the list table and the queries untouched.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs.printDialog().requests().isEmpty());
    EXPECT_EQ(listed(), QStringList{"99"});
    EXPECT_FALSE(form->Qr_Relatorio->active());
    EXPECT_FALSE(form->requestRunning());

    // The warehouse lookup adds no company filter then, and offers nothing the user may not see.
    form->MAlmoxarifado->setLines({});
    // The lookup offers no row, although warehouses 10 to 13 exist, because none of them now
    // belongs to a granted company.
    EXPECT_EQ(lookUp([](TF_PesquisaGlobal5& dialog) { dialog.reject(); }), QStringList{});
}

TEST_F(BalanceSheetFormTest, ListsTheNonEmptyMemoLinesAndCaptionsThemAsTyped) {
    setPeriod();
    // Blank lines are skipped and a repeated code is kept twice. The table, sorted as text, gives
    // "12", "12", "7", while almoxarifado() keeps the typed order without blanks: "12,7,12".
    form->MAlmoxarifado->setLines({"12", "", "7", "12"});
    ASSERT_TRUE(form->prepareRequest());
    EXPECT_EQ(listed(), (QStringList{"12", "12", "7"}));
    EXPECT_EQ(form->almoxarifado(), QStringLiteral("12,7,12"));
    EXPECT_TRUE(form->Qr_Relatorio->active());
    EXPECT_TRUE(form->Qr_Estoque->active());
    EXPECT_TRUE(form->Qr_Passivo->active());
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

TEST_F(BalanceSheetFormTest, RefusesARequestWithoutWarehousesOrBaseDate) {
    struct Case {
        const char* name;
        QStringList memo;
        bool baseDate;
        QString message;
    };
    // A memo made only of blank lines counts as empty, just as a memo with no lines does.
    const QList<Case> cases{
        {"empty memo", {}, true, QStringLiteral("Atenção! O Almoxarifado deve ser informado!.")},
        {"blank lines only", {"", ""}, true, QStringLiteral("Atenção! O Almoxarifado deve ser informado!.")},
        {"no base date", {"10"}, false, QStringLiteral("Atenção! A Data Base deve ser informada!.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages().clear();
        setPeriod();
        // setPeriod sets the base date again on every pass, so only this case runs without one.
        if (!c.baseDate) form->Edt_DataBase->setDate(std::nullopt);
        form->MAlmoxarifado->setLines(c.memo);
        EXPECT_FALSE(form->prepareRequest());
        ASSERT_EQ(dialogs.messages().messages().size(), 1);
        EXPECT_EQ(dialogs.messages().messages().front().text, c.message);
        // Focus goes to the field that failed: the memo when warehouses are missing, the base-date
        // edit when the base date is missing.
        EXPECT_EQ(form->focusWidget(), c.baseDate ? static_cast<QWidget*>(form->MAlmoxarifado)
                                                  : static_cast<QWidget*>(form->Edt_DataBase));
        EXPECT_FALSE(form->Qr_Relatorio->active());
    }
    // No refused request wrote anything to the list table.
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(BalanceSheetFormTest, AnInvalidPeriodStopsBeforeTheWarehousesAreListed) {
    // A start date after the end date is refused with one message before the memo is listed, so
    // the 99 written beforehand survives.
    form->Edt_DataInicio->setDate(QDate(2026, 3, 31));
    form->Edt_DataFim->setDate(QDate(2026, 3, 1));
    form->MAlmoxarifado->setLines({"10"});
    data::InserirClausulaIn(1, Variant(99));
    EXPECT_FALSE(form->prepareRequest());
    EXPECT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(listed(), QStringList{"99"});
}

TEST_F(BalanceSheetFormTest, ANonIntegerLineReachesTheErrorHandlerWithTheCodesBeforeItListed) {
    setPeriod();
    // The codes are listed one by one: "10" is written, "x" fails to convert, and "11" is never
    // reached. The failure travels to the application's handler, not to a message box.
    form->MAlmoxarifado->setLines({"10", "x", "11"});
    form->B_Visualiza->click();
    EXPECT_EQ(errors, QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(listed(), QStringList{"10"});
    // The running flag is back to false after the exception, so a later request is not blocked.
    EXPECT_FALSE(form->requestRunning());
}

TEST_F(BalanceSheetFormTest, TheLookupOffersActiveVisibleUnlistedWarehousesOfTheCompany) {
    form->MAlmoxarifado->setLines({"10"});
    // No company chosen (no company filter): every active warehouse of a visible company not yet
    // listed.
    form->cbxEmpresa->setKeyValue(Variant::null());
    // The memo holds 10 and no company is chosen: 10 is already listed, 12 is inactive and 13
    // belongs to an ungranted company, which leaves 11.
    EXPECT_EQ(lookUp([](TF_PesquisaGlobal5& dialog) { dialog.reject(); }), QStringList{"11"});
    form->MAlmoxarifado->setLines({});
    form->cbxEmpresa->setKeyValue(5);
    // Company 5 with an empty memo offers 11 only, since 12 is inactive.
    EXPECT_EQ(lookUp([](TF_PesquisaGlobal5& dialog) { dialog.reject(); }), QStringList{"11"});
    form->cbxEmpresa->setKeyValue(1);
    // Company 1's only warehouse is 10, offered now that the memo is empty.
    EXPECT_EQ(lookUp([](TF_PesquisaGlobal5& dialog) { dialog.reject(); }), QStringList{"10"});
}

TEST_F(BalanceSheetFormTest, APickedWarehouseIsAppendedAndCancelLeavesTheMemo) {
    form->cbxEmpresa->setKeyValue(5);
    form->MAlmoxarifado->setLines({"10", "", "x2"});
    // The memo's lines are listed first: a line that is no integer fails before the lookup shows.
    form->Btn_PesquisaAlmoxarifado->click();
    EXPECT_EQ(errors, QStringList{"'x2' is not a valid integer value"});

    form->MAlmoxarifado->setLines({"10"});
    // Escape cancels the lookup: the memo and the list table keep exactly what they held.
    lookUp([](TF_PesquisaGlobal5& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(form->MAlmoxarifado->lines(), QStringList{"10"});
    EXPECT_EQ(listed(), QStringList{"10"});

    // Accepting appends the warehouse offered, 11, the only row for company 5 while 10 is listed,
    // as a new memo line.
    lookUp([](TF_PesquisaGlobal5& dialog) { dialog.accept(); });
    EXPECT_EQ(form->MAlmoxarifado->lines(), (QStringList{"10", "11"}));
}

TEST_F(BalanceSheetFormTest, PrintSendsTheReportToThePrinterAndViewOpensThePreview) {
    setPeriod();
    form->MAlmoxarifado->setLines({"10"});
    // The print dialog is answered with print-to-PDF, so the printed pages land in a file whose
    // size shows that something was written.
    const QString pdf = dir.file(QStringLiteral("impresso.pdf"));
    dialogs.printDialog().answerPrintToPdf(pdf);
    form->B_Imprime->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(dialogs.printDialog().requests().size(), 1);
    EXPECT_GT(QFile(pdf).size(), 0);

    bool previewShown = false;
    // The preview opens modally; the watcher records its type and closes it so the click can
    // return.
    platform::ui::ModalWidgetWatcher watcher([&](QWidget* modal) {
        previewShown = qobject_cast<TF_Preview*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->reject();
    });
    form->B_Visualiza->click();
    EXPECT_TRUE(previewShown);
    // Viewing adds no print request to the one the print button made.
    EXPECT_EQ(dialogs.printDialog().requests().size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(BalanceSheetFormTest, HeaderCaptionsComeFromTheChoices) {
    setPeriod();
    // The blank line is skipped, so the warehouse caption reads "12,7".
    form->MAlmoxarifado->setLines({"12", "", "7"});
    ASSERT_TRUE(form->prepareRequest());
    form->ppReportBeforePrint();
    const auto& layout = form->layout();
    EXPECT_EQ(layout.ppEmpresaLocal->caption(), QStringLiteral(" <Todas>"));
    EXPECT_EQ(layout.ppEmpresa->caption(), QStringLiteral("( 01) Matriz"));
    EXPECT_EQ(layout.ppPeriodo->caption(), QStringLiteral("01/03/2026 a 31/03/2026"));
    EXPECT_EQ(layout.ppDataBase->caption(), QStringLiteral("31/03/2026"));
    EXPECT_EQ(layout.ppAlmoxarifado->caption(), QStringLiteral("12,7"));
    EXPECT_EQ(layout.ppNomeUsuario->caption(), data::UsuarioAtual());
    // No logo stored: the load is tried once and the header stays without one.
    EXPECT_EQ(layout.ppImage1->tag(), 1);
    EXPECT_TRUE(layout.ppImage1->image().isNull());
}

TEST_F(BalanceSheetFormTest, TabGoesCompanyLocalCompanyPeriodBaseDateWarehousesWhileTyping) {
    // Tab order can only be followed once the window is active and can hold focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->cbxEmpresa->setFocus();
    const QList<QWidget*> order{form->cbxEmpresaLocal, form->Edt_DataInicio, form->Edt_DataFim,
                                form->Edt_DataBase, form->MAlmoxarifado};
    for (QWidget* next : order) {
        QWidget* current = QApplication::focusWidget();
        // Only the date edits get typed text, eight digits for 1 November 2026. Tab is therefore
        // checked while an edit holds fresh input, and the last edit typed into, the base date, is
        // checked after the loop.
        if (qobject_cast<platform::ui::DateEdit*>(current))
            QTest::keyClicks(current, QStringLiteral("01112026"));
        QTest::keyClick(current, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_EQ(form->Edt_DataBase->date(), QDate(2026, 11, 1));
}

TEST_F(BalanceSheetFormTest, AStoppedChainLeavesNothingOpenAndTheNextRunGivesTheFigures) {
    // Enough titles that the engine looks at the request many times while the chain runs.
    for (int id = 1; id <= 100; ++id)
        addReceivable({.id = id, .valor = 10.0 + id, .vencimento = day(1, 3), .multa = 2, .jurosDia = 0.1});
    setPeriod();
    form->MAlmoxarifado->setLines({"10"});
    ASSERT_TRUE(form->prepareRequest());
    // An uninterrupted run gives the reference figures that each run after a stop is compared to.
    const std::vector<std::string> figures = lines(*form->Qr_Relatorio);
    ASSERT_FALSE(figures.empty());

    struct Stop {
        const char* how;
        std::function<void(CancellableRun&)> press;
    };
    const Stop stops[] = {
        {"Cancelar", [](CancellableRun& run) { run.cancelButton()->click(); }},
        {"Esc", [this](CancellableRun&) { QTest::keyClick(form->MAlmoxarifado, Qt::Key_Escape); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.how);
        bool pressed = false;
        QString stage;
        // A zero-delay timer fires at the first event processing, which happens inside
        // prepareRequest while the chain runs. There it reads the stage and presses stop; if it
        // fired outside the chain, chainRun() would be null.
        QTimer::singleShot(0, form.get(), [&] {
            CancellableRun* run = form->chainRun();
            ASSERT_NE(run, nullptr) << "the chain was not running";
            stage = run->stage();
            stop.press(*run);
            pressed = true;
        });
        // The stop comes out of prepareRequest as platform::Abort rather than through the error
        // handler, which is why errors must stay empty.
        EXPECT_THROW(form->prepareRequest(), platform::Abort);
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(stage.startsWith(QStringLiteral("Calculando"))) << stage.toStdString();
        // After the stop, the run object and its status widget are gone and all three queries are
        // closed.
        EXPECT_EQ(form->chainRun(), nullptr);
        EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("runStatus")), nullptr);
        EXPECT_FALSE(form->Qr_Relatorio->active());
        EXPECT_FALSE(form->Qr_Estoque->active());
        EXPECT_FALSE(form->Qr_Passivo->active());
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

        // The next request gives the same lines as the reference, so the stopped run left nothing
        // behind that changes the figures.
        ASSERT_TRUE(form->prepareRequest());
        EXPECT_EQ(lines(*form->Qr_Relatorio), figures);
    }
}

TEST_F(BalanceSheetFormTest, EveryFigureLineOfThePagesOpensDetailsThatAddUpToIt) {
    addReceivable({.id = 1, .valor = 100});
    addReceivable({.id = 2, .valor = 250.5});
    addBankAccount({.id = 1, .numero = "100", .nome = "Conta Matriz", .saldoInicial = 1000, .empresa = 1});
    setPeriod();
    form->MAlmoxarifado->setLines({"10"});
    ASSERT_TRUE(form->prepareRequest());
    platform::report::Document pages;
    // Renders every page so that each figure line's link key can be collected from the drawn
    // items.
    platform::report::Generator(form->ppReport(), pages).generateAll();
    std::vector<QVariant> keys;
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const auto& item : pages.page(page).items)
            if (const auto* link = std::get_if<platform::report::LinkRun>(&item)) keys.push_back(link->key);
    // Receivables and the bank account, stock, payables: the totals open nothing.
    ASSERT_EQ(keys.size(), 4u);

    using reports::balance_sheet::BalanceSheetDetailWindow;
    using reports::balance_sheet::BalanceSheetLine;
    using reports::balance_sheet::BalanceSheetSection;
    // Collects each detail window's title, which is later matched against the expected title and
    // figure.
    QStringList captions;
    for (const QVariant& key : keys) {
        const auto line = key.value<BalanceSheetLine>();
        SCOPED_TRACE(BalanceSheetDetailWindow::lineTitle(line).toStdString());
        bool shown = false;
        platform::ui::ModalWidgetWatcher watcher([&](QWidget* modal) {
            auto* window = qobject_cast<BalanceSheetDetailWindow*>(modal);
            ASSERT_NE(window, nullptr);
            shown = true;
            captions << window->windowTitle();
            // The part of the title after the last ": " is the figure, and the footer must show it
            // too.
            EXPECT_TRUE(window->footer()->text().contains(window->windowTitle().section(QStringLiteral(": "), -1)))
                << window->footer()->text().toStdString();
            double sum = 0;
            // Sums VALOR over every detail row; the sum must match the line's value within half a
            // cent.
            for (window->details().first(); !window->details().eof(); window->details().next())
                sum += window->details().fieldByName(QStringLiteral("VALOR")).asFloat();
            EXPECT_NEAR(sum, line.valor, 0.005);
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible());
        });
        // Calls the report's link handler with the key, as clicking the line would; the handler
        // opens the detail window modally.
        form->ppReport().linkHandler()(key);
        EXPECT_TRUE(shown);
        if (line.section == BalanceSheetSection::Receber) {
            // The receivables line is the sum of both titles: 100 + 250.5 = 350.5.
            EXPECT_DOUBLE_EQ(line.valor, 350.5);
        }
    }
    // The figure in the workstation's separators.
    const auto shown = [&](const QString& title, const QString& figure) {
        // Accepts the figure in comma-decimal form as written or with its separators swapped:
        // "1.000,00" becomes "1#000,00", then "1#000.00", then "1,000.00".
        return captions.contains(title + QStringLiteral(": ") + figure) ||
               captions.contains(title + QStringLiteral(": ") + QString(figure).replace(u'.', u'#').replace(u',', u'.').replace(u'#', u','));
    };
    EXPECT_TRUE(shown(QStringLiteral("CONTAS A RECEBER"), QStringLiteral("350,50"))) << captions.join('|').toStdString();
    EXPECT_TRUE(shown(QStringLiteral("Conta Matriz (100)"), QStringLiteral("1.000,00"))) << captions.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
