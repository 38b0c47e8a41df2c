#pragma once
// The comment lines that mark where a statement's WHERE and ORDER BY clauses may be rewritten by
// the forms and the search dialogs (searches, title-click sorts), and the sort rewrite both share.
// No widgets here.
#include <QString>
#include <QStringList>

namespace clause_markers {

inline QString whereMarker() {
    return QStringLiteral("/* Clausula WHERE */");
}
inline QString orderByMarker() {
    return QStringLiteral("/* Clausula ORDER BY */");
}

// The name as a quoted identifier: in double quotes, each double quote inside doubled.
QString quotedIdentifier(const QString& name);

// The lines of a statement sorted ascending by one column: everything from the last line holding
// the ORDER BY marker on is dropped (the previous sort); without such a line the WHERE marker is
// appended; then the ORDER BY marker and "ORDER BY" with the quoted column name. Line breaks inside
// an entry count as line ends. Throws std::invalid_argument for a column name holding a line
// break: its second line would pass for a line of the statement at the next rewrite.
QStringList sortedByColumn(const QStringList& sql, const QString& fieldName);

} // namespace clause_markers
