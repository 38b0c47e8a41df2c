/*
 * Runs the report search dialog over its own GridTableView. The grid has a check-box column at
 * index 0, nine data columns and a hidden flag column. The caller fills parametrosPesquisa before
 * calling Open. Open then shows or hides the marks and the situation filter, opens the unfiltered
 * statement so the columns can be bound, and runs the dialog modally. FormShow runs a first
 * search. Each later search rebuilds the statement from the caller's SQL with the current search
 * line and, when the filter shows, a flag condition. An accepted close turns the chosen rows into
 * texts. Open or done resets the parameters on every way out, and m_showing keeps the first search
 * from closing the dialog.
 */
#include "lookup/C_PesquisaGlobal5Report.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/Glyphs.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform::ui;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// The field that holds a row's mark when marks are used; field names are compared with it after
// upper-casing.
const QString kMarkField = QStringLiteral("SEL");

// A flat tool button that never takes focus, so clicking it leaves focus where the user had it.
QToolButton* markButton(QWidget* parent, const char* name, const QString& hint, Glyph glyph) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(glyphIcon(glyph));
    button->setToolTip(hint);
    button->setFixedSize(28, 27);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

lookup::WordSearchPolicy dialogPolicy() {
    return {.panelName = "pnlPesquisa",
            .searchCaption = QStringLiteral("&Localizar"),
            .operators = lookup::startingOperators(),
            .enterCaption = QStringLiteral("Localizar"),
            .acceptsSingleHit = true,
            .focusByStyle = true};
}

// Names continue the grid's own numbering. Numbers 2 to 10 land on indices 1 to 9, and only the
// first data column gets a minimum width.
GridTableColumn dataColumn(int number) {
    GridTableColumn column;
    column.name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(number);
    if (number == 2) column.minimumWidth = 50;
    return column;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* AOwner)
    : WordSearchDialog(AOwner, dialogPolicy()), B_Localiza(addSearchToolButton()), pnlPesquisa(searchPanel()),
      pnlAtivo(new QWidget(pnlPesquisa)), chkAtivos(new QCheckBox(QStringLiteral("Ativos"), pnlAtivo)),
      chkInativos(new QCheckBox(QStringLiteral("Inativos"), pnlAtivo)),
      cxGrid1DBTableView1(new GridTableView(clientArea())),
      pnlMultiplasSelecao(new Panel(clientArea(), palette().color(QPalette::Window))),
      b_SelecionarTodos(markButton(pnlMultiplasSelecao, "b_SelecionarTodos",
                                   QStringLiteral("Selecionar Todos"), Glyph::CheckAll)),
      b_DesmarcarTodos(markButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"),
                                  Glyph::UncheckAll)),
      b_InverterSelecao(markButton(pnlMultiplasSelecao, "b_InverterSelecao",
                                   QStringLiteral("Inverter Seleção"), Glyph::InvertChecks)) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));

    pnlPesquisa->setFixedHeight(57);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkAtivos->setChecked(true);
    auto* situation = new QHBoxLayout(pnlAtivo);
    situation->setContentsMargins(0, 0, 0, 0);
    situation->addWidget(chkAtivos);
    situation->addWidget(chkInativos);
    situation->addStretch();
    auto* area = new QGridLayout(pnlPesquisa);
    area->setContentsMargins(6, 2, 6, 2);
    area->setVerticalSpacing(2);
    area->addLayout(entryRow(), 0, 0);
    area->addWidget(pnlAtivo, 1, 0);
    // The case column spans both rows in grid column 1, and the stretch on column 2 keeps the
    // whole block at the left.
    area->addLayout(caseColumn(), 0, 1, 2, 1);
    area->setColumnStretch(2, 1);

    GridTableView* view = cxGrid1DBTableView1;
    view->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    view->setDataSource(Query);
    GridTableColumn check;
    check.name = QStringLiteral("grdColunSelecionado");
    check.checkBox = true;
    check.minimumWidth = 41;
    view->addColumn(check);
    // The data columns sit between the check box (index 0) and the hidden flag (index 10), which
    // matches the constants in the header.
    for (int number = 2; number <= 10; ++number)
        view->addColumn(dataColumn(number));
    GridTableColumn flag;
    flag.name = QStringLiteral("grdAtivo");
    flag.visible = false;
    view->addColumn(flag);

    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    auto* marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(2, 0, 2, 0);
    marks->setSpacing(0);
    marks->addWidget(b_SelecionarTodos);
    marks->addWidget(b_DesmarcarTodos);
    marks->addWidget(b_InverterSelecao);
    marks->addStretch();

    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(pnlPesquisa);
    client->addWidget(view, 1);
    client->addWidget(pnlMultiplasSelecao);

    connectHandler(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    // Clicks of the user only: the dialog's own settings run no search.
    onClicked(chkAtivos, [this] { chkAtivosClick(chkAtivos); });
    onClicked(chkInativos, [this] { chkInativosClick(chkInativos); });
    onClicked(b_SelecionarTodos, [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
    onClicked(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    onClicked(b_InverterSelecao, [this] { b_InverterSelecaoClick(b_InverterSelecao); });
    // A double click accepts the dialog, marking the row first when marks are on (see
    // cxGrid1DBTableView1DblClick).
    view->OnDblClick = [this](QObject* Sender) { cxGrid1DBTableView1DblClick(Sender); };
    view->OnCustomDrawCell = [this](GridTableView* Sender, QPainter* ACanvas,
                                    const GridTableView::CellViewInfo& AViewInfo, bool& ADone) {
        cxGrid1DBTableView1CustomDrawCell(Sender, ACanvas, AViewInfo, ADone);
    };
    // Each showing runs a first search through FormShow.
    OnShow = [this](QObject* Sender) { FormShow(Sender); };

    setClientSize(526, 380);
    // Starts from default parameters, so a caller that sets nothing gets ResultField 1,
    // DefaultField 2 and DefaultOperator 3.
    LimparParametros();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::unique_ptr<QStringList> chosen;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool marks = p.utilizaMultiplasSelecao;
        // The marks panel and the check-box column appear only when the caller asks for multiple
        // selection.
        pnlMultiplasSelecao->setVisible(marks);
        cxGrid1DBTableView1->setColumnVisible(grdColunSelecionado, marks);
        // With no flag name given, any occurrence of ATIVO in the upper-cased statement makes
        // ATIVO the flag column, even when it is only part of a longer name.
        if (p.nomeCampoAtivo.isEmpty() && lookup::upperAscii(p.Sql).contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        // The hidden flag column must be bound to the field so the cell painter can read each
        // row's situation.
        if (!p.nomeCampoAtivo.isEmpty()) cxGrid1DBTableView1->bindColumn(grdAtivo, p.nomeCampoAtivo);
        // Opens the statement without a search so that its fields are known before bindColumns
        // runs.
        AbrirConsultaBase();
        B_Localiza->show();
        pnlPesquisa->show();
        Pesquisar1->setEnabled(true);
        bindColumns(marks);
        // Both defaults are 1-based. The default DefaultField 2 selects the second column in the
        // list, and a value of 0 gives index -1, which leaves nothing selected.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;

        // Modal; FormShow runs the first search while it is shown.
        if (exec() == QDialog::Accepted) {
            chosen = std::make_unique<QStringList>();
            collectChosen(*chosen);
            // Parameters survive an accepted close until here, because collectChosen still reads
            // ResultField and utilizaMultiplasSelecao; done clears them only on other results.
            LimparParametros();
        }
        // Each call leaves the query closed, so the next Open starts from scratch.
        Query->close();
    } catch (const std::exception&) {
        // No message: the caller gets no list (or what was collected) and clean parameters.
        Query->close();
        // Only std::exception is caught; the query is closed and the parameters reset so the next
        // call starts clean.
        LimparParametros();
    }
    return chosen;
}

void TF_PesquisaGlobal5Report::bindColumns(bool marks) {
    const QString flagName = parametrosPesquisa.nomeCampoAtivo;
    // Field i goes to grid column i with marks, and to column i + 1 without them. Without marks,
    // field 0 fills the first data column and the hidden check-box column is skipped. With marks,
    // field 0 fills the check-box column.
    const QStringList names = fillColumns(*Query);
    int flagEntry = -1;
    int markEntry = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = lookup::upperAscii(names[i]);
        // A match needs nomeCampoAtivo in upper case, because only the field name is upper-cased
        // here.
        if (upper == flagName) flagEntry = i;
        if (marks && upper == kMarkField) markEntry = i;
        cxGrid1DBTableView1->bindColumn(marks ? i : i + 1, names[i]);
    }
    removeColumn(flagEntry);

    // Columns past the statement's are hidden; those a previous call hid come back.
    const int shown = ComboBox1->count() + (marks ? 0 : 1);
    for (int c = firstDataColumn; c <= lastDataColumn; ++c)
        cxGrid1DBTableView1->setColumnVisible(c, c < shown);
    if (marks) cxGrid1DBTableView1->setColumnCaption(grdColunSelecionado, QStringLiteral(""));
    // More than three columns are sized to their contents with horizontal scrolling; fewer stretch
    // to fill the grid.
    if (ComboBox1->count() > 3) {
        cxGrid1DBTableView1->setAutoWidth(false);
        cxGrid1DBTableView1->fitColumnsToContents();
    } else {
        cxGrid1DBTableView1->setAutoWidth(true);
    }
    // SEL leaves the column list last, after the count above, and so cannot be picked as a search
    // column.
    if (markEntry >= 0) ComboBox1->removeItem(markEntry);
}

void TF_PesquisaGlobal5Report::collectChosen(QStringList& chosen) {
    const bool marks = parametrosPesquisa.utilizaMultiplasSelecao;
    // ResultField is 1-based among the columns without SEL. Without marks, 1 gives field 0. With
    // marks, 1 gives field 1, which is the first field after a leading SEL.
    const int resultField = parametrosPesquisa.ResultField.toInt() - (marks ? 0 : 1);
    const auto textAt = [&](int row) {
        const platform::Variant value = fieldValueAt(*Query, resultField, row);
        return value.isNull() ? QString() : value.toString();
    };
    if (!marks) {
        // With no current row, the first row is read; an empty list gives a null value and so an
        // empty text.
        chosen << textAt(std::max(0, cxGrid1DBTableView1->currentIndex().row()));
        return;
    }
    Query->first();
    // A one-row list returns its row whether it was marked or not.
    if (Query->recordCount() == 1) {
        chosen << textAt(0);
        return;
    }
    const platform::db::Field& mark = Query->fieldByName(kMarkField);
    for (int row = 0; row < Query->recordCount(); ++row) {
        const platform::Variant value = mark.valueAt(row);
        // Only rows whose SEL is exactly 1 count. When nothing is marked, the caller gets an empty
        // list, not a missing one.
        if (!value.isNull() && value.toInt() == 1) chosen << textAt(row);
    }
}

void TF_PesquisaGlobal5Report::AbrirConsultaBase() {
    Query->close();
    // The marker lines that aliasedStatement adds are what later searches replace.
    Query->setSql(lookup::aliasedStatement(parametrosPesquisa.Sql));
    Query->open();
}

void TF_PesquisaGlobal5Report::LimparParametros() {
    parametrosPesquisa = TParametrosPesquisa();
}

bool TF_PesquisaGlobal5Report::situationFilterShown() const {
    // isHidden reflects Open's setVisible even before the dialog itself is on screen, where
    // isVisible would still be false.
    return !pnlAtivo->isHidden();
}

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    focusOnShow();
    // Each showing starts with active rows only, whatever the previous call left.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // While the dialog is being shown a single hit does not close it.
    m_showing = true;
    // The guard clears the flag even if the search throws.
    const auto shown = qScopeGuard([this] { m_showing = false; });
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
    const bool situation = situationFilterShown();
    // With the filter shown and both boxes unchecked, the search is refused, so the list keeps its
    // last result.
    if (situation && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        messageService().information(QString(),
                                     QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    {
        const WaitCursor wait;
        QStringList lines =
            lookup::withSearchLine(lookup::aliasedStatement(parametrosPesquisa.Sql), searchLine());
        if (situation) {
            const QString flag = parametrosPesquisa.nomeCampoAtivo;
            if (chkAtivos->isChecked() && chkInativos->isChecked())
                lines << QString();
            else
                lines << " AND " + flag + " = " + (chkAtivos->isChecked() ? u'1' : u'0') + u' ';
        }
        Query->setSql(lines);
        Query->open();
    }
    takeSingleHit(0, !m_showing);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*) {
    // Every click searches again, so unchecking the last box brings up the message.
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*) {
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*) {
    // With marks, the double-clicked row is marked in addition to any others before accepting.
    // Without marks, the current row is what collectChosen returns.
    if (Query->active() && Query->recordCount() > 0 && parametrosPesquisa.utilizaMultiplasSelecao) {
        cxGrid1DBTableView1->gridModel()->moveQueryTo(std::max(0, cxGrid1DBTableView1->currentIndex().row()));
        Query->edit();
        Query->fieldByName(kMarkField).setValue(platform::Variant(1));
        Query->post();
    }
    B_OK->click();
}

void TF_PesquisaGlobal5Report::markAll(int (*mark)(int current)) {
    if (!Query->active() || Query->recordCount() == 0) return;
    const QModelIndex remembered = cxGrid1DBTableView1->currentIndex();
    platform::db::Field& field = Query->fieldByName(kMarkField);
    // The walk leaves the query at its end, so the grid's current index and the query position are
    // restored afterwards.
    for (Query->first(); !Query->eof(); Query->next()) {
        Query->edit();
        field.setValue(platform::Variant(mark(field.asInteger())));
        Query->post();
    }
    cxGrid1DBTableView1->setCurrentIndex(remembered);
    cxGrid1DBTableView1->gridModel()->moveQueryTo(remembered.row());
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
    markAll([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
    markAll([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
    // A nonzero mark becomes 0 and a zero mark becomes 1.
    markAll([](int current) { return current != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(GridTableView* Sender, QPainter* ACanvas,
                                                                 const GridTableView::CellViewInfo& AViewInfo,
                                                                 bool&) {
    if (AViewInfo.selected) {
        ACanvas->setPen(Qt::white);
        ACanvas->setBrush(QColor(10, 36, 106));
    } else {
        // An unselected row is drawn black when its flag reads "1" or when no situation filter is
        // shown, and red otherwise.
        const bool active = Sender->gridModel()->displayText(AViewInfo.row, grdAtivo) == QLatin1String("1");
        ACanvas->setPen(active || !situationFilterShown() ? Qt::black : Qt::red);
    }
    ACanvas->fillRect(AViewInfo.bounds, ACanvas->brush());
}

QAbstractItemView* TF_PesquisaGlobal5Report::list() const {
    // The grid serves as the list that the base dialog works with.
    return cxGrid1DBTableView1;
}

void TF_PesquisaGlobal5Report::searchCommand() {
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::done(int result) {
    // Cancel and other closes clear the parameters here; an accepted close leaves them for Open to
    // read first.
    if (result != QDialog::Accepted) LimparParametros();
    LookupDialog::done(result);
}
