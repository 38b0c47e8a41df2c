#pragma once
// The controls of a word-search bar (column list, operator list, search box, case buttons) and
// what a search does with them. Each dialog lays them out its own way.
#include "lookup/SearchStatement.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace platform::db {
class Query;
}

namespace lookup {

// "Iniciado", "Finalizado", "Contendo", then the comparisons.
QStringList startingOperators();
// "Contendo", "Iniciado", "Finalizado", then the comparisons.
QStringList containingFirstOperators();

class WordSearchControls {
public:
    // The controls are made as children of parent, the operator list filled with operators.
    WordSearchControls(QWidget* parent, const QStringList& operators);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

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
