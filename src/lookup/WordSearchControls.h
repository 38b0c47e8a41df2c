#pragma once
// The word-search bar: its panel, its controls (column list, operator list, search box, case
// buttons) and what a search does with them. Each dialog lays the controls out its own way, from
// the rows and columns made here.
#include "lookup/SearchStatement.h"

#include <QStringList>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace platform::db {
class Query;
}
namespace platform::ui {
class Panel;
}

namespace lookup {

// "Iniciado", "Finalizado", "Contendo", then the comparisons.
QStringList startingOperators();
// "Contendo", "Iniciado", "Finalizado", then the comparisons.
QStringList containingFirstOperators();

class WordSearchControls {
public:
    // The panel is made as a child of parent and the controls on it, the operator list filled with
    // operators.
    WordSearchControls(QWidget* parent, const QStringList& operators);

    platform::ui::Panel* const bar;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // New layouts, not yet set on the panel: the two lists and the search box in a row; the case
    // buttons in a column or in a row.
    QBoxLayout* entryRow() const;
    QBoxLayout* caseColumn() const;
    QBoxLayout* caseRow() const;

    CaseMode caseMode() const;
    // The search line for the column, operator, text and case mode chosen now.
    QString searchLine() const;

    // Lists the query's field names in column order; returns them.
    QStringList fillColumns(const platform::db::Query& query);
    // Removes the entry at `index` (if any), keeping the selection on the name it was on.
    void removeColumn(int index);

    // Puts the search line after the WHERE marker of the query's statement and opens it, under
    // the wait cursor.
    void search(platform::db::Query& query) const;
};

} // namespace lookup
