/*
 * Implements the shared pick list, a search bar of mode buttons, word box and button above a grid
 * on the caller's Query, plus the free function OrdenarGrid. FormShow shows the bar only when
 * WordSearch is set, clears the word, binds the parameter and reopens the query. So the first list
 * shown with the bar binds an empty word, which gives "%%" or "%" and lists every row. Open runs
 * modally, and on acceptance it reads column ResultField of the grid's current row and copies
 * every column into Results for GetResults. Query is closed however the dialog ends.
 */
#include "lookup/C_PesquisaGlobal.h"

#include "lookup/PickListGrid.h"
#include "lookup/SearchStatement.h"
#include "lookup/ToggledSort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/WaitCursor.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace platform::ui;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

QRadioButton* modeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Set, yet the form shows no tool tips.
    button->setWhatsThis(hint);
    return button;
}

} // namespace

// The grid is built on the Query member that LookupDialog sets up, and a double click on it
// accepts the dialog through DBGrid1DblClick.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* AOwner)
    : LookupDialog(AOwner, QStringLiteral("&Pesquisar")),
      Panel1(new Panel(clientArea(), palette().color(QPalette::Window))),
      Label1(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1)),
      RadioButton1(modeButton(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"))),
      RadioButton2(modeButton(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"))),
      RadioButton3(modeButton(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"))),
      Word_Search(new QLineEdit(Panel1)), B_Pesquisa(new QPushButton(QStringLiteral("&Pesquisar"), Panel1)),
      DBGrid1(lookup::makePickListGrid(clientArea(), Query, [this] { DBGrid1DblClick(DBGrid1); })),
      PopupMenu2(new PopupMenu(this)) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // "Conteúdo" is the default mode, so the word is matched anywhere in the field.
    RadioButton1->setChecked(true);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setFlat(true);
    B_Pesquisa->setAutoDefault(false);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The fixed height holds the two layout rows, the mode buttons above the word box.
    Panel1->setFixedHeight(62);
    auto* bar = new QGridLayout(Panel1);
    bar->setContentsMargins(6, 4, 6, 4);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Label1);
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    modes->addWidget(RadioButton3);
    modes->addStretch();
    auto* word = new QHBoxLayout;
    word->addWidget(Word_Search);
    word->addWidget(B_Pesquisa);
    word->addStretch();
    bar->addLayout(modes, 0, 0);
    bar->addLayout(word, 1, 0);

    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(Panel1);
    client->addWidget(DBGrid1, 1);

    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = PopupMenu2->addItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_Return), [this] { Pesquisar2Click(Pesquisar2); });
    // Return on the search bar reruns the search and then moves focus to the grid.
    PopupMenu2->assignTo(Panel1);
    // The grid's menu, not the form's: F3 and Esc do nothing on the search bar.
    PopupMenu1->assignTo(DBGrid1);

    onClicked(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); });
    DBGrid1->OnTitleClick = [this](const DataGridColumn& Column) { DBGrid1TitleClick(Column); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };

    setClientSize(426, 336);
    // The window is centred on the primary screen, and the move is skipped when there is none.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

platform::Variant TF_PesquisaGlobal::Open() {
    platform::Variant result = platform::Variant::null();
    if (exec() == QDialog::Accepted) {
        const int row = lookup::currentRow(*DBGrid1);
        // ResultField is 1-based, so the default of 1 reads column 0.
        result = fieldValueAt(*Query, ResultField - 1, row);
        QList<platform::Variant> values;
        for (int i = 0; i < Query->fieldCount(); ++i)
            values << fieldValueAt(*Query, i, row);
        // Results are replaced only on acceptance, so after a cancel GetResults still returns the
        // row accepted before.
        Results = values;
    }
    // Closing here means the next FormShow reopens the query with fresh rows.
    Query->close();
    return result;
}

platform::Variant TF_PesquisaGlobal::GetResults(int index) const {
    // With three columns, index 3 reads at(2), while 0 or 4 give Null.
    if (index < 1 || index > Results.size()) return platform::Variant::null();
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    // The form menu's search action is usable only while the bar is shown.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Binding after the clear makes the first open use the empty word.
        bindWordSearch();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::bindWordSearch() {
    // The word is upper-cased (ASCII) and trimmed, so "ab" in content mode becomes "%AB%".
    const QString word = lookup::trimmedOfControls(lookup::upperAscii(Word_Search->text()));
    QString pattern = u'%' + word + u'%';
    // "Iniciado por" gives "AB%" and "Finalizado por" gives "%AB"; the content pattern stays when
    // neither is checked.
    if (RadioButton2->isChecked()) pattern = word + u'%';
    if (RadioButton3->isChecked()) pattern = u'%' + word;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    bindWordSearch();
    // The query is closed and reopened so the new parameter value takes effect.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*) {
    // Accepting through OK lets Open read the row the double click selected.
    B_OK->click();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) {
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) {
    B_PesquisaClick(B_Pesquisa);
    // After a search from the menu, focus goes to the results so Enter can pick a row.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const DataGridColumn& Column) {
    // The member pointer itself is passed because OrdenarGrid takes the grid by reference to a
    // pointer.
    OrdenarGrid(DBGrid1, Column);
}

void OrdenarGrid(DataGrid*& Grid, const DataGridColumn& Column) {
    // The wait cursor lasts for the whole function, through the error message and the reopen of
    // the old statement.
    const WaitCursor wait;
    platform::db::Query* query = Grid ? Grid->dataSource() : nullptr;
    if (!query) return;
    const QString currentText = lookup::statementText(query->sql());
    // Parameters that keep their name keep their value across the new statement.
    query->setSql(lookup::toggledSortStatement(currentText, Column.fieldName()));
    // A failed open shows the message, puts the previous statement back and reopens the list as it
    // was before the click.
    try {
        query->close();
        query->open();
    } catch (const std::exception&) {
        messageService().error(QString(), QStringLiteral("Erro no filtro!"), MessageButton::Ok);
        query->setSql(currentText);
        query->close();
        query->open();
    }
}
