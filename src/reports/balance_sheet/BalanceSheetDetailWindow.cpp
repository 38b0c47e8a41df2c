/*
 * Shows the rows behind one balance sheet line. The constructor trims the inherited toolbar to
 * export and exit, stacks a grid over a footer label, prepares m_details through
 * prepareLineDetails, binds it to the grid and opens it, then calls showTotals. showTotals runs a
 * second query with the same statement wrapped in a count and a sum, so the footer covers every
 * row; exportRows hands m_details to the report form's spreadsheet export.
 */
#include "reports/balance_sheet/BalanceSheetDetailWindow.h"

#include "forms/C_Print_Form5.h"
#include "platform/core/WorkstationLocale.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/SaveDialog.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"
#include "reports/balance_sheet/BalanceSheetDetails.h"

#include <QLabel>
#include <QVBoxLayout>

namespace reports::balance_sheet {

namespace {

// The pattern gives thousands grouping and two decimals; the separators come from the
// workstation's locale.
QString money(double value) {
    return platform::report::formatValue(
        QVariant(value), QStringLiteral("#,##0.00"),
        platform::report::NumberSeparators::fromLocale(platform::workstationLocale()));
}

// The line of an account: its number and name; the line without an account says so.
QString accountTitle(const BalanceSheetLine& line, const QString& without) {
    // An empty number marks the line without an account, even if it has a name; conta "2.1.3" with
    // name "Fornecedores" gives "2.1.3 - Fornecedores", and with no name just "2.1.3".
    if (line.conta.isEmpty()) return without;
    return line.descricaoConta.isEmpty() ? line.conta
                                         : line.conta + QStringLiteral(" - ") + line.descricaoConta;
}

} // namespace

// One-line sections get a fixed heading; a bank line puts its name first, so name "Caixa Geral"
// and number "123-4" give "Caixa Geral (123-4)".
QString BalanceSheetDetailWindow::lineTitle(const BalanceSheetLine& line) {
    switch (line.section) {
    case BalanceSheetSection::Receber:
        return QStringLiteral("CONTAS A RECEBER");
    case BalanceSheetSection::Banco:
        return line.descricaoConta.isEmpty() ? line.conta
                                             : line.descricaoConta + QStringLiteral(" (") + line.conta + u')';
    case BalanceSheetSection::Estoque:
        return QStringLiteral("ESTOQUE");
    case BalanceSheetSection::OutroAtivo:
        return accountTitle(line, QStringLiteral("Outros ativos sem conta contábil"));
    case BalanceSheetSection::Pagar:
        return QStringLiteral("CONTAS A PAGAR");
    case BalanceSheetSection::Passivo:
        return accountTitle(line, QStringLiteral("Passivo sem conta contábil"));
    }
    // Reached only for a value outside the listed sections, giving an empty title.
    return {};
}

// The query is a child of the window and the grid and footer are children of the client area, so
// Qt deletes them with the window.
BalanceSheetDetailWindow::BalanceSheetDetailWindow(const BalanceSheetLine& line,
                                                   const BalanceSheetParameters& parameters,
                                                   TF_Print_Form5& exporter, QWidget* parent)
    : TF_Consult_Form5(parent), m_exporter(exporter), m_details(new platform::db::Query(this)),
      m_grid(new platform::ui::DataGrid(clientArea())), m_footer(new QLabel(clientArea())),
      m_exportButton(ToolBar1->addButton("B_Exportar", QStringLiteral("E&xportar"),
                                         QStringLiteral("Exportar as linhas para uma planilha"),
                                         platform::ui::Glyph::Export)) {
    setObjectName(QStringLiteral("BalanceSheetDetailWindow"));
    // For a stock line of 1500.5 the caption reads "ESTOQUE: " followed by that amount in the
    // money format.
    setWindowTitle(lineTitle(line) + QStringLiteral(": ") + money(line.valor));
    // Only what serves these rows: the export, and the exit.
    for (platform::ui::SpeedButton* unused : {B_Localiza, b_detalhe, b_imprime, b_grafico})
        unused->hide();
    m_exportButton->OnClick = [this](QObject*) { exportRows(); };

    m_grid->setObjectName(QStringLiteral("detailGrid"));
    m_grid->OnTitleClick = [this](const platform::ui::DataGridColumn& column) { CliqueTitulo(column); };
    m_footer->setObjectName(QStringLiteral("detailTotals"));
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_footer->setContentsMargins(6, 3, 6, 3);
    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(m_grid, 1);
    client->addWidget(m_footer);
    setClientSize(900, 520);

    // Preparing comes before setDataSource and open, so the grid binds to a query that already
    // holds the line's SQL and parameters.
    prepareLineDetails(*m_details, line, parameters);
    m_grid->setDataSource(m_details);
    m_details->open();
    showTotals(line, parameters);
}

BalanceSheetDetailWindow::~BalanceSheetDetailWindow() = default;

void BalanceSheetDetailWindow::showTotals(const BalanceSheetLine& line,
                                          const BalanceSheetParameters& parameters) {
    // Counted on the server: the grid reads only the rows it shows.
    platform::db::Query totals;
    prepareLineDetails(totals, line, parameters);
    // The prepared lines, order clause included, become an inline view named detalhes, giving one
    // row with QUANTIDADE and SOMA over the same rows m_details lists.
    totals.setSql(QStringList{QStringLiteral("select count(*) quantidade, sum(valor) soma from (")} +
                  totals.sql() + QStringList{QStringLiteral(") detalhes")});
    totals.open();
    // The count is read as a float and truncated to a whole number for display.
    const qint64 count = qint64(totals.fieldByName(QStringLiteral("QUANTIDADE")).asFloat());
    const double sum = totals.fieldByName(QStringLiteral("SOMA")).asFloat();
    m_footer->setText(QStringLiteral("%1 linha(s)    Soma: %2")
                          .arg(platform::workstationLocale().toString(count), money(sum)));
}

void BalanceSheetDetailWindow::exportRows() {
    platform::ui::SaveDialog dialog;
    dialog.DefaultExt = QStringLiteral("xlsx");
    if (!dialog.Execute()) return;
    // A cancelled dialog returned above; otherwise the open query the grid reads goes to the
    // report form's export with the chosen file name.
    m_exporter.exportar_excel2(*m_details, dialog.FileName);
}

} // namespace reports::balance_sheet
