#pragma once
// The search dialog of report parameter forms: the word search of TF_PesquisaGlobal5 over a grid
// with an optional check-box column, so the user picks one value or marks any number of rows, and
// a filter on an active/inactive flag column. The caller fills parametrosPesquisa before each call;
// every way out puts it back to its defaults. One shared instance, F_PesquisaGlobal5Report.
#include "lookup/WordSearchDialog.h"
#include "lookup/pgStyle.h"
#include "platform/ui/widgets/GridTableView.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QToolButton;

namespace platform::ui {
class Panel;
}

struct TParametrosPesquisa {
    QString Sql;
    // Counted among the statement's columns without the mark column.
    platform::Variant ResultField = 1;
    platform::Variant DefaultField = 2;
    platform::Variant DefaultOperator = 3;
    // Upper case; empty lets the dialog look for "ATIVO".
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public WordSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* AOwner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values as texts (a null as ""), owned by the caller; no list on cancel or when the
    // dialog cannot be shown. With marks: every marked row, or the only row of a one-row list.
    std::unique_ptr<QStringList> Open();

    // The grid's columns: the check box, nine data columns, the hidden flag.
    static constexpr int grdColunSelecionado = 0;
    static constexpr int firstDataColumn = 1;
    static constexpr int lastDataColumn = 9;
    static constexpr int grdAtivo = 10;

    platform::ui::SpeedButton* B_Localiza;
    platform::ui::Panel* pnlPesquisa;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    platform::ui::GridTableView* cxGrid1DBTableView1;
    platform::ui::Panel* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    void FormShow(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void chkAtivosClick(QObject* Sender);
    void chkInativosClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void cxGrid1DBTableView1CustomDrawCell(platform::ui::GridTableView* Sender, QPainter* ACanvas,
                                           const platform::ui::GridTableView::CellViewInfo& AViewInfo,
                                           bool& ADone);

    // Any close but OK resets the parameters.
    void done(int result) override;

protected:
    QAbstractItemView* list() const override;
    void searchCommand() override;

private:
    void AbrirConsultaBase();
    void LimparParametros();
    // Binds the statement's fields to the grid and fills the column list (steps of Open).
    void bindColumns(bool marks);
    void collectChosen(QStringList& chosen);
    // Sets SEL of every listed row to what `mark` makes of its current value.
    void markAll(int (*mark)(int current));
    bool situationFilterShown() const;

    bool m_showing = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
