/*
 * Quotes identifiers and rewrites the sort of a statement kept as lines, leaving the marker lines
 * in place so the next rewrite finds them again.
 */
#include "data/ClauseMarkers.h"

#include <QRegularExpression>

#include <stdexcept>

namespace clause_markers {

namespace {

QStringList splitLines(const QStringList& sql) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& entry : sql)
        lines << entry.split(lineEnd);
    return lines;
}

} // namespace

QString quotedIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QStringList sortedByColumn(const QStringList& sql, const QString& fieldName) {
    if (fieldName.contains(u'\n') || fieldName.contains(u'\r'))
        throw std::invalid_argument("Cannot sort by a column whose name holds a line break: " +
                                    fieldName.toStdString());
    QStringList lines = splitLines(sql);
    qsizetype marker = -1;
    // The last marker wins: with lines SELECT, the ORDER BY marker and ORDER BY "A", the list is
    // cut at index 1 and, sorting by B, ends with the marker and ORDER BY "B".
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(orderByMarker())) marker = i;
    if (marker >= 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines << whereMarker();
    lines << orderByMarker() << QStringLiteral("ORDER BY ") + quotedIdentifier(fieldName);
    return lines;
}

} // namespace clause_markers
