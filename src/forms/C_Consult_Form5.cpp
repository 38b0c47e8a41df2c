/*
 * Builds the common consult form on top of TF_Single_Form5: a toolbar divider, locate, details,
 * print and chart buttons, and a print dialog. Only the locate button gets a handler here.
 * CliqueTitulo re-sorts a grid by the clicked column: it rewrites the grid query's SQL and reopens
 * the query.
 */
#include "forms/C_Consult_Form5.h"

#include "data/ClauseMarkers.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/PrintDialog.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"
#include "platform/ui/widgets/ToolBarDivider.h"
#include "platform/ui/widgets/WaitCursor.h"

#include <stdexcept>

using namespace platform::ui;

TF_Consult_Form5::TF_Consult_Form5(QWidget* AOwner) : TF_Single_Form5(AOwner) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setBorderIcons(true, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = ToolBar1->add(new ToolBarDivider(ToolBar1));
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->addButton("B_Localiza", QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"), Glyph::Search);
    b_detalhe = ToolBar1->addButton("b_detalhe", QStringLiteral("&Detalhes"),
                                    QStringLiteral("Exibir detalhes do item selecionado"), Glyph::Details);
    b_imprime = ToolBar1->addButton("b_imprime", QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir os dados da consulta"), Glyph::Print);
    b_grafico = ToolBar1->addButton("b_grafico", QStringLiteral("&Gráfico"),
                                    QStringLiteral("Exibir o gráfico da consulta"), Glyph::Chart);
    // The chart button starts hidden.
    b_grafico->hide();
    PrintDialog1 = new PrintDialog(this);

    B_Localiza->OnClick = [this](QObject* Sender) { B_LocalizaClick(Sender); };
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    // Locating here only clears the active control.
    clearActiveControl();
}

void TF_Consult_Form5::CliqueTitulo(const DataGridColumn& Column) {
    // The wait cursor lasts until the method returns, including when it throws.
    const WaitCursor hourglass;
    const QString fieldName = Column.fieldName();
    platform::db::Query* query = Column.grid ? Column.grid->dataSource() : nullptr;
    // A column with no grid, or a grid with no query, is reported as a logic_error.
    if (!query) throw std::logic_error("CliqueTitulo: the grid shows no query");
    // The current SQL and the field name go through clause_markers::sortedByColumn, and the result
    // replaces the SQL before the reopen.
    query->setSql(clause_markers::sortedByColumn(query->sql(), fieldName));
    query->open();
}
