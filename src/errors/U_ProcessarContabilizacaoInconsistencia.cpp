/*
 * Implements the inconsistency form: a grid over Q_Inconsistencia with a footer count, and a print
 * button for the report laid out by InconsistencyReportLayout over the same query. The constructor
 * builds everything, opens the query and calls FormCreate directly, which fills the company and
 * period texts. RelatorioBeforePrint copies those texts into the report's header labels each time
 * the report prints. The initialiser list relies on declaration order: the query exists before the
 * layout is built over it, and Relatorio refers into that layout.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_VANTO.h"
#include "forms/ReportPrinting.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TextConversion.h"
#include "platform/db/Query.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Label.h"
#include "platform/ui/widgets/GridTableView.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"
#include "platform/ui/widgets/ToolBarDivider.h"

#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

using namespace platform::ui;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// The grid reads the description cut to 250 characters as DESCRICAO; i.* still carries the whole
// DESCRICAO_ERRO for the report. Rows come by DATA, then ESPECIE.
const QStringList kInconsistencySql{
    QStringLiteral("select i.*,"),
    QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
    QStringLiteral("  from vanto_fis.inconsistencia_contabilizacao i"),
    QStringLiteral("order by i.data,"),
    QStringLiteral("         i.especie"),
};

struct ColumnDesign {
    const char* name;
    const char* caption;
    const char* field;
    int width; // 0: the rest of the grid's width
};

// Entries follow display order, so index i matches the column constants in the header
// (CODIGO_EMPRESA is 0, DESCRICAO is 5).
const ColumnDesign kColumns[] = {
    {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76},
    {"cxGrid1DBTableView1DATA", "Data", "DATA", 74},
    {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69},
    {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126},
    {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146},
    {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 0},
};

// "Total:" and the count grouped by thousands with the workstation's separator.
QString footerCount(qint64 count) {
    // Installed as the footer of the company column, so the count shows under the first column.
    return platform::report::formatValue(QVariant(count), QStringLiteral("Total:,0"),
                                         platform::report::NumberSeparators::fromLocale(QLocale::system()));
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* AOwner)
    : TF_Single_Form5(AOwner), ToolButton1(ToolBar1->add(new ToolBarDivider(ToolBar1))),
      B_Imprime(ToolBar1->addButton("B_Imprime", QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), Glyph::Print)),
      Q_Inconsistencia(new platform::db::Query(this)), cxGrid1DBTableView1(new GridTableView(clientArea())),
      RelatorioLayout(std::make_unique<errors::InconsistencyReportLayout>(*Q_Inconsistencia)),
      Relatorio(RelatorioLayout->Relatorio) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setBorderIcons(true, true);
    setClientSize(885, 560);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    B_Imprime->OnClick = [this](QObject* Sender) { B_ImprimeClick(Sender); };

    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The same connection alias the error dialog uses to record and clear the rows.
    Q_Inconsistencia->setDatabaseName(TDataModule_Library::alias());
    Q_Inconsistencia->setSql(kInconsistencySql);
    buildGrid();
    Relatorio.setBeforePrint([this](platform::report::Report& Sender) { RelatorioBeforePrint(Sender); });

    // The form is loaded with its query open and its creation handling done, before anyone can
    // show it: a database error here goes to whoever creates the form, not to the error dialog.
    Q_Inconsistencia->open();
    OnCreate = nullptr; // marks the form created without running anything through the dispatcher
    ensureCreated();
    // Called directly after ensureCreated, so a server error while reading the company or date
    // propagates out of the constructor.
    FormCreate(this);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildGrid() {
    GridTableView* view = cxGrid1DBTableView1;
    view->setObjectName(QStringLiteral("cxGrid1"));
    view->setDataSource(Q_Inconsistencia);
    for (const ColumnDesign& design : kColumns) {
        GridTableColumn column;
        column.name = QString::fromLatin1(design.name);
        column.caption = QString::fromUtf8(design.caption);
        column.fieldName = QString::fromLatin1(design.field);
        view->addColumn(column);
    }
    // Auto width off keeps the fixed pixel widths; the description column, width 0, is skipped and
    // the stretched last section takes the rest.
    view->setAutoWidth(false);
    // Indexes kColumns by grid column, which holds because the loop above added exactly its six
    // entries in order.
    for (int i = 0; i < view->columnCount(); ++i)
        if (kColumns[i].width > 0) view->setColumnWidth(i, kColumns[i].width);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setFooterCount(cxGrid1DBTableView1CODIGO_EMPRESA, footerCount);

    // The grid fills the client area with no margin.
    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(view);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    // The base class's creation handling runs first.
    TF_Single_Form5::FormCreate(Sender);
    // The current company code is converted to a number to look up its name.
    sEmpresaContabil = data::NomeEmpresa(data::EmpresaAtual().toDouble());
    const QString& dateFormat = platform::FormatSettings::process().shortDateFormat;
    const QString start = platform::formatDateTime(dateFormat, data::DataServidor());
    const QString end = platform::formatDateTime(dateFormat, data::DataServidor());
    // Both ends use the process's short date format and are joined by " a ".
    sPeriodoContabil = start + QStringLiteral(" a ") + end;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // Prints through the shared print dialog; the report's before-print hook fills the header
    // labels.
    dialogPrinter().print(Relatorio);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(platform::report::Report&) {
    // The labels show "-" until this runs.
    RelatorioLayout->pplbEmpresa->setCaption(sEmpresaContabil);
    RelatorioLayout->pplbPeriodo->setCaption(sPeriodoContabil);
}
