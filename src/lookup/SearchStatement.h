#pragma once
// The statements of the search dialogs as lists of lines, and the edits their searches and title
// clicks make to them. The caller's statement is wrapped as an inline view followed by the two
// marker lines (see data/ClauseMarkers.h); a search rewrites only the lines of the WHERE marker,
// a title click only those from the ORDER BY marker on. No widgets here.
#include <QString>
#include <QStringList>

namespace lookup {

// How the search value and the searched column are compared.
enum class CaseMode {
    Upper,   // both in upper case (the value's a to z only)
    Lower,   // both in lower case (the value's A to Z only)
    AsTyped, // neither changed
};

// The text without the blanks and control characters at either end.
QString trimmedOfControls(const QString& text);
// Only the letters a to z (A to Z) change: accented letters stay as typed.
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);

// Text as a string literal: in single quotes, each single quote inside doubled.
QString stringLiteral(const QString& text);

// The right-hand side of a search condition for an operator item ("Iniciado", "Finalizado",
// "Contendo", or a comparison such as "=", "<>"): LIKE with a pattern, or the operator, then the
// trimmed value as a literal, and one blank.
QString searchPredicate(const QString& operatorItem, const QString& value);

// "WHERE", the column (quoted, under UPPER or LOWER by the case mode) and the predicate of the
// value converted by the same mode.
QString searchLine(const QString& column, CaseMode mode, const QString& operatorItem, const QString& value);

// "SELECT * FROM (", the statement as one entry, ")", the two markers and, when orderField is not
// blank, "ORDER BY" with its trimmed name quoted.
QStringList wrappedStatement(const QString& sql, const QString& orderField = QString());
// "SELECT T.*  FROM (", the statement as one entry, ") T ", the two markers.
QStringList aliasedStatement(const QString& sql);

// The lines with the search line directly after the last WHERE marker, in place of the lines that
// stood between it and the last ORDER BY marker (the previous search). Throws std::logic_error
// when a marker is missing.
QStringList withSearchLine(const QStringList& lines, const QString& line);

} // namespace lookup
