/*
 * Builds the search bar's panel and controls, hands out layouts for each dialog to arrange them,
 * and turns the chosen column, operator, value and case mode into a search line through
 * SearchStatement. fillColumns and removeColumn prepare the column list after a query opens;
 * search then rewrites the query's statement lines and reopens it.
 */
#include "lookup/WordSearchControls.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/WaitCursor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace lookup {

namespace {

QStringList comparisons() {
    return {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

QComboBox* dropDownList(QWidget* parent, const char* name, int width) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->setFixedWidth(width);
    return list;
}

QRadioButton* caseButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

QStringList startingOperators() {
    return QStringList{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo")} +
           comparisons();
}

QStringList containingFirstOperators() {
    return QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} +
           comparisons();
}

// Every control is a child of the panel, which takes the parent's window colour; the upper-case
// button is checked first, so caseMode starts as Upper.
WordSearchControls::WordSearchControls(QWidget* parent, const QStringList& operators)
    : bar(new platform::ui::Panel(parent, parent->palette().color(QPalette::Window))),
      ComboBox1(dropDownList(bar, "ComboBox1", 145)), ComboBox2(dropDownList(bar, "ComboBox2", 81)),
      Word_Search(new QLineEdit(bar)),
      RadioMaiuscula(caseButton(bar, "RadioMaiuscula", QStringLiteral("&Maiúsculas"))),
      RadioMinuscula(caseButton(bar, "RadioMinuscula", QStringLiteral("Mi&núsculas"))),
      RadioIdentico(caseButton(bar, "RadioIdentico", QStringLiteral("&Idêntico"))) {
    // Filling the empty list makes its first item current, so the order of the operators decides
    // the default operator.
    ComboBox2->addItems(operators);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    RadioMaiuscula->setChecked(true);
}

// The returned layout has no parent; the caller installs it.
QBoxLayout* WordSearchControls::entryRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(Word_Search);
    return row;
}

QBoxLayout* WordSearchControls::caseColumn() const {
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(RadioMaiuscula);
    column->addWidget(RadioMinuscula);
    column->addWidget(RadioIdentico);
    return column;
}

QBoxLayout* WordSearchControls::caseRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(RadioMaiuscula);
    row->addWidget(RadioMinuscula);
    row->addWidget(RadioIdentico);
    return row;
}

// With no button checked the mode is still Upper.
CaseMode WordSearchControls::caseMode() const {
    if (RadioMinuscula->isChecked()) return CaseMode::Lower;
    if (RadioIdentico->isChecked()) return CaseMode::AsTyped;
    return CaseMode::Upper;
}

QString WordSearchControls::searchLine() const {
    return lookup::searchLine(ComboBox1->currentText(), caseMode(), ComboBox2->currentText(),
                              Word_Search->text());
}

QStringList WordSearchControls::fillColumns(const platform::db::Query& query) {
    QStringList names;
    for (const platform::db::Field* field : query.fields())
        names << field->name();
    // Clearing first keeps names from an earlier query out of the list.
    ComboBox1->clear();
    ComboBox1->addItems(names);
    return names;
}

// A negative index, as when no column matched, changes nothing. Example: with entry 3 selected,
// removing entry 1 selects entry 2, the same name; removing the selected entry leaves none
// selected.
void WordSearchControls::removeColumn(int index) {
    if (index < 0) return;
    const int selected = ComboBox1->currentIndex();
    ComboBox1->removeItem(index);
    ComboBox1->setCurrentIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
}

// The wait cursor lasts until open returns; withSearchLine throws before setSql is reached when a
// marker is missing, so the statement is left as it was.
void WordSearchControls::search(platform::db::Query& query) const {
    const platform::ui::WaitCursor wait;
    query.setSql(withSearchLine(query.sql(), searchLine()));
    query.open();
}

} // namespace lookup
