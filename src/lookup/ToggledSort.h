#pragma once
// The statement rewrite behind the single-pick dialog's title click: the statement's text is cut
// at its first "where" and first "order by" (plain, case-blind substring search) and gets a new
// ORDER BY on the clicked column, ascending, or descending when the text already ends in this
// rewrite's own ascending sort on that column. No widgets here.
#include <QString>
#include <QStringList>

namespace lookup {

// The text the rewrite starts from: the lines, each ended by a carriage return and line feed.
QString statementText(const QStringList& lines);

// The new statement for a click on the column fieldName.
QString toggledSortStatement(const QString& currentText, const QString& fieldName);

} // namespace lookup
