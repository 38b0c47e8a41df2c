/*
 * Builds the export dialog on the consult form's frame. It relabels the search button as
 * "&Salvar", hides the detail, print and chart buttons, and adds a format list, a path box and a
 * folder button. FormCreate makes the hidden print form that does the writing, and the destructor
 * deletes it and clears both globals, so exports work only between FormCreate and destruction.
 * Saving with an empty path shows a message and puts focus back in the path box. Otherwise format
 * 0 hands the Q_Registro rows to the spreadsheet export and format 1 runs ppRelatorio into a PDF.
 */
#include "forms/U_RelatorioExportar.h"

#include "forms/C_Print_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/SaveDialog.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBarStrip.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace platform::ui;

TF_RelatorioExportar* F_RelatorioExportar = nullptr;
TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

// The top comes from the same design layout as the belowStrip geometries, so the strip's design
// height is subtracted to place the label inside the client area.
QLabel* rightAlignedLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->move(left, top - ToolBarStrip::designHeight);
    return label;
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* AOwner) : TF_Consult_Form5(AOwner) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    QWidget* area = clientArea();

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();
    b_grafico->hide();

    cxComboFormaExportar = new QComboBox(area);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setGeometry(ToolBarStrip::belowStrip({75, 74, 219, 21}));

    SaveDialog1 = new SaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");

    caminho = new QLineEdit(area);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(ToolBarStrip::belowStrip({75, 104, 331, 21}));

    b_arquivo = new SpeedButton(area, QString(), QString(), Glyph::Folder);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b_arquivo->setMinimumSize(20, 22);
    b_arquivo->setGeometry(ToolBarStrip::belowStrip({412, 103, 20, 22}));

    Label11 = rightAlignedLabel(area, "Label11", QStringLiteral("Caminho"), 23, 108);
    Label1 = rightAlignedLabel(area, "Label1", QStringLiteral("Formato"), 24, 78);

    setTabOrder(cxComboFormaExportar, caminho);
    setClientSize(489, 168);

    // The base form calls B_LocalizaClick through this hook, so the override below is what the
    // relabelled "&Salvar" button runs.
    B_Localiza->OnClick = [this](QObject* Sender) { B_LocalizaClick(Sender); };
    b_arquivo->OnClick = [this](QObject* Sender) { b_arquivoClick(Sender); };
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    delete F_Print_Form5;
    F_Print_Form5 = nullptr;
    // The global is cleared only when it still points at this dialog, so a newer instance stays
    // registered.
    if (F_RelatorioExportar == this) F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::FormCreate(QObject* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    Application* app = Application::instance();
    // Without an application instance the print form is created directly instead of through the
    // application's factory.
    F_Print_Form5 = app ? app->create<TF_Print_Form5>() : new TF_Print_Form5;
}

void TF_RelatorioExportar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Each show resets the format to "Excel", the first item.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    // A cancelled save dialog leaves the typed path unchanged.
    if (SaveDialog1->Execute()) caminho->setText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender) {
    // The base handler runs before the path is checked, so it runs even when the save stops on an
    // empty path.
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        messageService().information(
            QStringLiteral("Information"),
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // Index 0 is "Excel" and gets the path as typed; for PDF ".pdf" is appended, so "relatorio" is
    // written as "relatorio.pdf".
    if (cxComboFormaExportar->currentIndex() == 0)
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    else
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
}
