/*
 * Implements the report-form base. The constructor builds the tool bar, registers the form's and
 * buttons' captions with a translator tied to the library's language dispatcher, and binds the
 * buttons to the virtual hooks. FormCreate later swaps those bindings for a guard that runs
 * whatever handler each button held, refusing a second request while one runs. The export methods
 * leave the writing to the report_export helpers and add the questions and messages around it. The
 * preview window and the export dialog are created for each call and released when their modal run
 * ends.
 */
#include "forms/C_Print_Form5.h"

#include "data/U_Datamodule_Library.h"
#include "forms/EnterKey.h"
#include "forms/ReportExport.h"
#include "forms/U_Preview.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/db/Query.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StandardDialogTexts.h"
#include "platform/ui/widgets/Bevel.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/PrintDialog.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"
#include "platform/ui/widgets/ToolBarDivider.h"
#include "platform/ui/widgets/ToolBarStrip.h"
#include "platform/xlsx/Workbook.h"

#include <memory>

using platform::i18n::LanguageDispatcher;
using platform::i18n::LanguageTexts;
using platform::i18n::TranslatedItem;
using platform::ui::StandardText;
using namespace platform::ui;

namespace {

// One caption of the translation table: the object it belongs to, the property it sets, and its
// texts in the three languages.
struct Translation {
    const char* objectName; // empty: the form itself
    TranslatedItem::Property property;
    LanguageTexts texts;
};

// Returns one row of the table without a bounds check, so index must lie in 0 to translationCount
// - 1. Row 0 is the window title, rows 1 to 4 are button texts and rows 5 to 8 are their tool
// tips.
const Translation& translation(int index) {
    using P = TranslatedItem::Property;
    static const Translation table[] = {
        {"", P::WindowTitle, {"Relatorio", "Reporte", "Report"}},
        {"B_Visualiza", P::Text, {"&Visualiza", "&Ver", "&View"}},
        {"B_Imprime", P::Text, {"&Imprime", "&Imprime", "&Print"}},
        {"B_Envia", P::Text, {"&Envia", "&Envia", "&Send"}},
        {"B_Sair", P::Text, {"&Sair", "&Salir", "E&xit"}},
        {"B_Visualiza",
         P::ToolTip,
         {QStringLiteral("Exibir o relatório em vídeo"), "Vea el informe en video",
          "View the report on video"}},
        {"B_Imprime",
         P::ToolTip,
         {QStringLiteral("Imprimir o relatório"), "Imprimir el informe", "Print the report"}},
        {"B_Envia", P::ToolTip, {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
        {"B_Sair", P::ToolTip, {"Fechar a janela", "Cierre la ventana", "Close the window"}},
    };
    return table[index];
}
// Must equal the number of rows in the table above, nine, because createTranslations loops up to
// it and translation() does no checking.
constexpr int translationCount = 9;

// The standard message boxes in Spanish; the other two languages keep the English words.
const StandardTexts& spanishStandardTexts() {
    static const StandardTexts texts{
        QStringLiteral("Advertencia"),  QStringLiteral("Error"),       QStringLiteral("Información"),
        QStringLiteral("Confirmación"), QStringLiteral("&Sí"),         QStringLiteral("&No"),
        QStringLiteral("Aceptar"),      QStringLiteral("Cancelar"),    QStringLiteral("&Abortar"),
        QStringLiteral("&Reintentar"),  QStringLiteral("&Ignorar"),    QStringLiteral("&Todos"),
        QStringLiteral("N&o a todos"),  QStringLiteral("Sí a t&odos"), QStringLiteral("A&yuda")};
    return texts;
}

// Null when the library's data module does not exist; createTranslations then registers the
// captions but installs no standard texts and follows no language change.
LanguageDispatcher* mainDispatcher() {
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr;
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* AOwner) : Form(AOwner) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setResizable(false);
    setBorderIcons(false, false);
    setKeyPreview(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    PrintDialog1 = new PrintDialog(this);
    XLS = std::make_unique<platform::xlsx::Workbook>();
    // Must run before the OnClick bindings below, which go through the button pointers it sets.
    createToolBar();
    setClientSize(481, 199);
    createTranslations();

    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    OnKeyPress = [this](QObject* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
    // FormCreate reads these bindings back into EventoVisualizaFilho and EventoImprimeFilho and
    // replaces them with the guard. A handler a derived constructor binds instead of these is
    // therefore the one the guard calls.
    B_Visualiza->OnClick = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    B_Imprime->OnClick = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    B_Sair->OnClick = [this](QObject* Sender) { B_SairClick(Sender); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::createToolBar() {
    Panel_ToolBar = new ToolBarStrip(this);
    Panel_TopToolBar = Panel_ToolBar->topMargin();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();

    B_Visualiza = ToolBar1->addButton("B_Visualiza", QStringLiteral("&Visualiza"),
                                      QStringLiteral("Exibir o relatório em vídeo"), Glyph::View);
    B_Imprime = ToolBar1->addButton("B_Imprime", QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), Glyph::Print);
    B_Exportar = ToolBar1->addButton("B_Exportar", QStringLiteral("E&xportar"), QStringLiteral("Exportar"),
                                     Glyph::Export);
    // B_Exportar and B_Envia start hidden, and no shown code here binds their clicks; a derived
    // form shows and binds them.
    B_Exportar->hide();
    B_Envia = ToolBar1->addButton("B_Envia", QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"),
                                  Glyph::Send);
    B_Envia->hide();
    B_Sair = ToolBar1->addButton("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                                 Glyph::Exit);
    ToolButton1 = ToolBar1->add(new ToolBarDivider(ToolBar1));
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    addTopWidget(Panel_ToolBar);
}

void TF_Print_Form5::createTranslations() {
    LanguageDispatcher* dispatcher = mainDispatcher();
    siLang_F_Print_Form5 = new platform::i18n::FormTranslator(this, dispatcher);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    // Each table row becomes one translator entry, keyed by the object name read as Latin-1 and
    // the property.
    for (int i = 0; i < translationCount; ++i) {
        const Translation& entry = translation(i);
        siLang_F_Print_Form5->add({QString::fromLatin1(entry.objectName), entry.property}, entry.texts);
    }
    if (!dispatcher) return;
    connect(dispatcher, &LanguageDispatcher::activeLanguageChanged, this,
            &TF_Print_Form5::applyStandardTexts);
    // Applies the current language once; the connection above covers only later changes.
    applyStandardTexts(dispatcher->activeLanguage());
}

// Any language other than Spanish gets a default-constructed StandardTexts.
void TF_Print_Form5::applyStandardTexts(int language) {
    // Tied to the dispatcher rather than to this form: every report form follows the same language,
    // and the texts go back to English when the library's data module goes.
    installStandardTexts(mainDispatcher(),
                         language == LanguageDispatcher::Spanish ? spanishStandardTexts() : StandardTexts{});
}

void TF_Print_Form5::FormCreate(QObject*) {
    Application::processMessages();
    // The current handlers are read before they are replaced. The other order would store the
    // guard runners themselves, and each click would call itself.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject* Sender) { ExecutaVisualizaFilho(Sender); };
    B_Imprime->OnClick = [this](QObject* Sender) { ExecutaImprimeFilho(Sender); };
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key) {
    MoveOnEnter(*this, Key);
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*) {
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*) {
    PrintDialog1->Execute();
}

// Uses the application's factory when an application instance exists, otherwise plain new. In both
// cases the unique_ptr deletes the window when Preview returns, including when Execute throws.
void TF_Print_Form5::Preview(QObject*, platform::report::Report& Report) {
    Application* app = Application::instance();
    std::unique_ptr<TF_Preview> window(app ? app->create<TF_Preview>() : new TF_Preview);
    F_Preview = window.get();
    F_Preview->Execute(Report);
}

void TF_Print_Form5::ExecutaVisualizaFilho(QObject* Sender) {
    runGuarded(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ExecutaImprimeFilho(QObject* Sender) {
    runGuarded(EventoImprimeFilho, Sender);
}

// Clears the active control before the busy check, so this happens even for a click that is then
// dropped.
void TF_Print_Form5::runGuarded(const Form::TNotifyEvent& handler, QObject* Sender) {
    clearActiveControl();
    // A request that lets window messages through can see a further click arrive: dropped, and the
    // flag stays for the request still running.
    if (BotaoClicado) throw platform::Abort();
    BotaoClicado = true;
    // The flag is reset whether the handler returns or throws, and the exception goes on to the
    // caller. For example, the first click sets the flag and its handler processes messages. A
    // second click arrives, finds the flag set and throws Abort, leaving the flag set. When the
    // first handler ends, the flag goes back to false.
    try {
        if (handler) handler(Sender);
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

// The catch covers the writing and the question. AbrirPlanilha handles its own failures, so a
// failed opening ends in its warning rather than in this error box.
void TF_Print_Form5::exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho) {
    try {
        report_export::writeQueryWorkbook(*XLS, Q_Registro, caminho);
        if (messageService().show(MessageKind::Question, QStringLiteral(".:: Processo Concluído ::."),
                                  QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                  MessageButton::Yes | MessageButton::No) == MessageButton::Yes)
            AbrirPlanilha(XLS->fileName());
    } catch (...) {
        messageService().information(
            QStringLiteral("Information"),
            QStringLiteral(
                "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                "OpenOffice."));
    }
}

void TF_Print_Form5::exportar_excel(platform::db::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    // When mayReplace returns false, nothing is written and no message shows.
    if (!report_export::mayReplace(caminho)) return;
    report_export::writeTextTypedWorkbook(Q_Registro, caminho, NumeroTotalColunas);
    messageService().information(QStringLiteral("Information"),
                                 QStringLiteral("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho) {
    // writePdf uses mayReplace to decide about an existing file; a false result skips the success
    // message.
    if (!report_export::writePdf(ppRelatorio, caminho, report_export::mayReplace)) return;
    messageService().information(QStringLiteral("Information"),
                                 QStringLiteral("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_relatorio(platform::db::Query& Q_Registro,
                                        platform::report::Report& ppRelatorio, int NumeroTotalColunas) {
    Application* app = Application::instance();
    // Same creation pattern as Preview. The dialog gets pointers to the caller's objects, which
    // must live until exec returns; the dialog is deleted when this method ends.
    std::unique_ptr<TF_RelatorioExportar> dialog(app ? app->create<TF_RelatorioExportar>()
                                                     : new TF_RelatorioExportar);
    F_RelatorioExportar = dialog.get();
    F_RelatorioExportar->Q_Registro = &Q_Registro;
    F_RelatorioExportar->ppRelatorio = &ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->exec();
}

void TF_Print_Form5::AbrirPlanilha(const QString& FileName) {
    try {
        // The inner try falls back to the office suite when opening through the desktop throws.
        // The outer one turns a failure of that fallback into the warning, so nothing escapes.
        try {
            AbrirExcel(FileName);
        } catch (...) {
            AbrirOpenOffice(FileName);
        }
    } catch (...) {
        messageService().warning(
            QStringLiteral(".:: Advertência ::."),
            QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                           "Verifique se algum destes softwares estão instalado!"));
    }
}

void TF_Print_Form5::AbrirExcel(const QString& FileName) {
    report_export::openWithDesktop(FileName);
}

void TF_Print_Form5::AbrirOpenOffice(const QString& FileName) {
    report_export::openWithOfficeSuite(FileName);
}
