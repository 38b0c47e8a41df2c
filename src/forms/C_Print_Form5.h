#pragma once
// The base of the library's report forms: the report tool bar (view, print, hidden export and
// send, exit), Enter moving on, a guard that keeps a second request of the form from starting
// while one runs, printer set-up, the preview window, captions in the three languages, and the
// exports of a report's rows to a workbook and of the report to a PDF file.
#include "platform/ui/widgets/Form.h"

#include <memory>

namespace platform::db {
class Query;
}
namespace platform::i18n {
class FormTranslator;
}
namespace platform::report {
class Report;
}
namespace platform::xlsx {
class Workbook;
}
namespace platform::ui {
class Bevel;
class Panel;
class PrintDialog;
class SpeedButton;
class ToolBar;
class ToolBarDivider;
class ToolBarStrip;
} // namespace platform::ui

class TF_Print_Form5 : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* AOwner = nullptr);
    ~TF_Print_Form5() override;

    platform::ui::PrintDialog* PrintDialog1;
    platform::ui::ToolBarStrip* Panel_ToolBar;
    platform::ui::Panel* Panel_TopToolBar;
    platform::ui::ToolBar* ToolBar1;
    platform::ui::SpeedButton* B_Sair;
    platform::ui::SpeedButton* B_Imprime;
    platform::ui::SpeedButton* B_Visualiza;
    platform::ui::Bevel* Bevel_Panel;
    platform::ui::SpeedButton* B_Envia;
    platform::i18n::FormTranslator* siLang_F_Print_Form5;
    platform::ui::SpeedButton* B_Exportar;
    platform::ui::ToolBarDivider* ToolButton1;
    // The workbook the spreadsheet export fills; it keeps its worksheets from one export to the next.
    std::unique_ptr<platform::xlsx::Workbook> XLS;

    // For derived forms; nothing in the base reads or writes them.
    platform::db::Query* MainTable = nullptr;
    platform::report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    // Hooks a derived form overrides by name, calling the inherited one first. B_VisualizaClick
    // and B_ImprimeClick run through the guard; a derived form that serves both buttons with one
    // handler tells them apart by the sender. A derived form may also bind another handler to
    // B_Visualiza or B_Imprime in its constructor: the guard then calls that one.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    // For a derived form's own buttons: closing, and the printer set-up.
    virtual void ToolButton6Click(QObject* Sender);
    virtual void B_ConfiguraClick(QObject* Sender);

    // Shows Report in the preview window until the user closes it; the window is released after.
    void Preview(QObject* Sender, platform::report::Report& Report);

    // Writes the rows of the open query Q_Registro to a workbook at caminho, whatever its
    // extension, replacing a file there: the worksheet "Relatório" (titles, then one row per record
    // typed by its field's type) and a further empty one. Then offers to open it. Any failure shows
    // the error box and goes no further. Leaves Q_Registro after its last record.
    void exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho);
    // Asks before replacing an existing file, then writes the first NumeroTotalColunas fields (0:
    // all) of Q_Registro to a workbook at caminho, each cell typed by how its text reads, and
    // reports success. Errors go to the caller.
    void exportar_excel(platform::db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Asks before replacing an existing file, then writes ppRelatorio to a PDF file at caminho and
    // reports success. Errors go to the caller.
    void exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho);
    // Shows the export dialog modally for these objects; it is released when it closes.
    void exportar_relatorio(platform::db::Query& Q_Registro, platform::report::Report& ppRelatorio,
                            int NumeroTotalColunas);

    // True while a guarded request of this form runs.
    bool requestRunning() const { return BotaoClicado; }

private:
    void createToolBar();
    void createTranslations();
    void applyStandardTexts(int language);
    void ExecutaVisualizaFilho(QObject* Sender);
    void ExecutaImprimeFilho(QObject* Sender);
    void runGuarded(const Form::TNotifyEvent& handler, QObject* Sender);
    // Opens an exported workbook for the user: in the desktop's application for it, else in the
    // office suite; when neither starts, a warning. Never fails to the caller.
    void AbrirPlanilha(const QString& FileName);
    void AbrirExcel(const QString& FileName);
    void AbrirOpenOffice(const QString& FileName);

    bool BotaoClicado = false;
    Form::TNotifyEvent EventoVisualizaFilho;
    Form::TNotifyEvent EventoImprimeFilho;
};
