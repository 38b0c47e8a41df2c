#include "lookup/C_PesquisaGlobal5.h"

#include "lookup/PickListGrid.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace platform::ui;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool isRowId(const QString& name) {
    return lookup::upperAscii(name) == QLatin1String("ROWID");
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* AOwner)
    : LookupDialog(AOwner, QStringLiteral("&Localizar")),
      B_Localiza(toolBar()->add(new SpeedButton(toolBar(), QStringLiteral("&Localizar"),
                                                QStringLiteral("Localiza um registro"), Glyph::Search))),
      Panel1(new Panel(clientArea(), palette().color(QPalette::Window))),
      searchBar(Panel1, lookup::startingOperators()), ComboBox1(searchBar.ComboBox1),
      ComboBox2(searchBar.ComboBox2), Word_Search(searchBar.Word_Search),
      RadioMaiuscula(searchBar.RadioMaiuscula), RadioMinuscula(searchBar.RadioMinuscula),
      RadioIdentico(searchBar.RadioIdentico),
      DBGrid1(lookup::makePickListGrid(clientArea(), Query, [this] { DBGrid1DblClick(DBGrid1); })),
      PopupMenu2(new PopupMenu(this)) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setEnabled(false);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(54);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(ComboBox1);
    bar->addWidget(ComboBox2);
    bar->addWidget(Word_Search);
    auto* cases = new QVBoxLayout;
    cases->setSpacing(0);
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    bar->addLayout(cases);
    bar->addStretch();

    setPopupMenu(PopupMenu1);

    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(Panel1);
    client->addWidget(DBGrid1, 1);

    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                                     QKeySequence(Qt::Key_Return), [this] { Localizar1Click(Localizar1); });
    PopupMenu2->assignTo(Word_Search);

    Query->setAfterOpen([this](platform::db::Query& DataSet) { QueryAfterOpen(DataSet); });
    B_Localiza->OnClick = [this](QObject* Sender) { B_LocalizaClick(Sender); };
    connectHandler(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    DBGrid1->OnTitleClick = [this](const DataGridColumn& Column) { DBGrid1TitleClick(Column); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };

    setClientSize(540, 438);
}

platform::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style, const QString& OrderField) {
    Query->close();
    Query->setSql(lookup::wrappedStatement(SQL, OrderField));
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        const QStringList names = searchBar.fillColumns(*Query);
        int rowId = -1;
        for (int i = 0; i < names.size(); ++i)
            if (isRowId(names[i])) rowId = i;
        ComboBox1->setCurrentIndex(DefaultField - 1);
        searchBar.removeColumn(rowId);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    Tag = wordSearch ? 1 : 0;

    platform::Variant result = platform::Variant::null();
    if (exec() == QDialog::Accepted)
        result = fieldValueAt(*Query, ResultField - 1, lookup::currentRow(*DBGrid1));
    Query->close();
    return result;
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const {
    return lookup::searchPredicate(operador, valor);
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*) {
    B_OK->click();
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) {
    // Also while the button is disabled: F3 searches with an empty box too.
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5::Localizar1Click(QObject*) {
    B_LocalizaClick(B_Localiza);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    searchBar.search(*Query);
    // One hit is the choice; with more the user picks, starting from the first row.
    if (Query->recordCount() == 1) {
        B_OK->click();
    } else if (Query->recordCount() > 1) {
        Query->first();
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, DBGrid1->selectedIndex()));
    }
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const DataGridColumn& Column) {
    lookup::sortByColumn(*Query, Column.fieldName());
}

void TF_PesquisaGlobal5::QueryAfterOpen(platform::db::Query& DataSet) {
    const QList<platform::db::Field*> fields = DataSet.fields();
    for (int i = 0; i < fields.size(); ++i)
        if (isRowId(fields[i]->name())) DBGrid1->setColumnHidden(i, true);
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (Tag == 1) {
        Word_Search->setFocus();
        // After the window system's own focus handling, which would drop the selection.
        QMetaObject::invokeMethod(Word_Search, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else {
        DBGrid1->setFocus();
    }
}
