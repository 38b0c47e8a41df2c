/*
 * Builds the text a title click starts from and rewrites it: the part before the first "where" or
 * "order by" is kept, the condition between them is trimmed and put back after " where ", and an
 * ORDER BY on the clicked field is appended. The direction comes from finding this rewrite's own
 * ascending clause in the old text.
 */
#include "lookup/ToggledSort.h"

#include "data/ClauseMarkers.h"
#include "lookup/SearchStatement.h"

#include <algorithm>

namespace lookup {

namespace {

// The trailing comments make this rewrite's sorts recognisable, so only a sort this code wrote can
// flip to descending.
const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

// From start to the end of the text, less its final line break; empty when start lies past it.
QString tailFrom(const QString& text, qsizetype start) {
    // The two characters dropped are the line break statementText puts after the last line.
    return text.mid(start, std::max<qsizetype>(0, text.size() - 2 - start));
}

} // namespace

QString statementText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString toggledSortStatement(const QString& currentText, const QString& fieldName) {
    const qsizetype where = currentText.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype orderBy = currentText.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    // Past "where" or "order by" and the one separator after it.
    const qsizetype conditionStart = where + 6;

    QString head = currentText;
    QString condition;
    if (where >= 0) {
        head = currentText.left(where);
        condition = orderBy >= 0
                        ? currentText.mid(conditionStart, std::max<qsizetype>(0, orderBy - conditionStart))
                        : tailFrom(currentText, conditionStart);
    } else if (orderBy >= 0) {
        head = currentText.left(orderBy);
    }

    QString statement = head;
    if (!condition.isEmpty()) statement += " where " + trimmedOfControls(condition);

    const QString quoted = clause_markers::quotedIdentifier(fieldName);
    const bool sortedAscendingByIt = currentText.contains(" order by " + quoted + kAscending);
    // A text sorted descending, by another column, or by a hand-written ORDER BY gets ascending.
    statement += " order by " + quoted + (sortedAscendingByIt ? kDescending : kAscending);
    return statement;
}

} // namespace lookup
