#include "lookup/C_PesquisaGlobal2.h"

#include "lookup/PickListGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/SpeedButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace platform::ui;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* AOwner)
    : LookupDialog(AOwner, QStringLiteral("&Pesquisar")),
      Panel1(new Panel(clientArea(), palette().color(QPalette::Window))),
      searchBar(Panel1, lookup::containingFirstOperators()), ComboBox1(searchBar.ComboBox1),
      ComboBox2(searchBar.ComboBox2), Word_Search(searchBar.Word_Search),
      RadioMaiuscula(searchBar.RadioMaiuscula), RadioMinuscula(searchBar.RadioMinuscula),
      RadioIdentico(searchBar.RadioIdentico),
      B_Pesquisa(new QPushButton(QStringLiteral("&Pesquisar"), Panel1)),
      DBGrid1(lookup::makePickListGrid(clientArea(), Query, [this] { DBGrid1DblClick(DBGrid1); })),
      PopupMenu2(new PopupMenu(this)) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(51);
    auto* bar = new QGridLayout(Panel1);
    bar->setContentsMargins(6, 2, 6, 2);
    bar->setVerticalSpacing(1);
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(ComboBox1);
    firstRow->addWidget(ComboBox2);
    firstRow->addWidget(Word_Search);
    firstRow->addStretch();
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(RadioMaiuscula);
    secondRow->addWidget(RadioMinuscula);
    secondRow->addWidget(RadioIdentico);
    secondRow->addWidget(B_Pesquisa);
    secondRow->addStretch();
    bar->addLayout(firstRow, 0, 0);
    bar->addLayout(secondRow, 1, 0);

    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(Panel1);
    client->addWidget(DBGrid1, 1);

    // Enter anywhere on the search bar searches.
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_Return), [this] { Localizar1Click(Localizar1); });
    PopupMenu2->assignTo(Panel1);

    onClicked(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); });
    DBGrid1->OnTitleClick = [this](const DataGridColumn& Column) { DBGrid1TitleClick(Column); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };

    setClientSize(705, 440);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

platform::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style) {
    Query->close();
    Query->setSql(lookup::wrappedStatement(SQL));
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        searchBar.fillColumns(*Query);
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    platform::Variant result = platform::Variant::null();
    if (exec() == QDialog::Accepted)
        result = fieldValueAt(*Query, ResultField - 1, lookup::currentRow(*DBGrid1));
    Query->close();
    return result;
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    return lookup::searchPredicate(operador, valor);
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject*) {
    B_OK->click();
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) {
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal2::Localizar1Click(QObject*) {
    B_PesquisaClick(B_Pesquisa);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) {
    searchBar.search(*Query);
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const DataGridColumn& Column) {
    lookup::sortByColumn(*Query, Column.fieldName());
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}
