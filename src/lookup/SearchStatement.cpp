/*
 * Builds the SQL text for word searches. The caller's statement is wrapped as a derived table
 * followed by marker lines. A search line combines a quoted column, an optional case function, an
 * operator and a quoted value. withSearchLine puts that line between the markers, replacing any
 * earlier one.
 */
#include "lookup/SearchStatement.h"

#include "data/ClauseMarkers.h"

#include <stdexcept>

namespace lookup {

namespace {

bool isBlankOrControl(QChar c) {
    // Covers space, tab, newline and every other code up to 0x20.
    return c.unicode() <= u' ';
}

QString mapAscii(const QString& text, char16_t from, char16_t to) {
    QString mapped = text;
    for (QChar& c : mapped)
        if (c.unicode() >= from && c.unicode() <= from + 25) c = QChar(char16_t(c.unicode() - from + to));
    return mapped;
}

qsizetype lastLineContaining(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker)) return i;
    // Throws when the marker is absent; the statements built here always carry both markers.
    throw std::logic_error("search statement without the marker " + marker.toStdString());
}

} // namespace

QString trimmedOfControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString upperAscii(const QString& text) {
    return mapAscii(text, u'a', u'A');
}

QString lowerAscii(const QString& text) {
    return mapAscii(text, u'A', u'a');
}

QString stringLiteral(const QString& text) {
    QString inner = text;
    // Doubles embedded quotes, so O'Brien becomes 'O''Brien'.
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString searchPredicate(const QString& operatorItem, const QString& value) {
    const QString v = trimmedOfControls(value);
    // With Contendo and "abc", the result is LIKE '%abc%'. Any other operator text, such as "=",
    // goes out as given, giving "= 'abc' ".
    if (operatorItem == QLatin1String("Contendo")) return "LIKE " + stringLiteral(u'%' + v + u'%') + u' ';
    if (operatorItem == QLatin1String("Iniciado")) return "LIKE " + stringLiteral(v + u'%') + u' ';
    if (operatorItem == QLatin1String("Finalizado")) return "LIKE " + stringLiteral(u'%' + v) + u' ';
    return operatorItem + u' ' + stringLiteral(v) + u' ';
}

QString searchLine(const QString& column, CaseMode mode, const QString& operatorItem, const QString& value) {
    const QString quoted = clause_markers::quotedIdentifier(column);
    switch (mode) {
    case CaseMode::Upper:
        // The value is upper-cased here too, so both sides of the comparison are in the same case.
        return "WHERE UPPER(" + quoted + ") " + searchPredicate(operatorItem, upperAscii(value));
    case CaseMode::Lower:
        return "WHERE LOWER(" + quoted + ") " + searchPredicate(operatorItem, lowerAscii(value));
    case CaseMode::AsTyped:
        break;
    }
    return "WHERE " + quoted + u' ' + searchPredicate(operatorItem, value);
}

QStringList wrappedStatement(const QString& sql, const QString& orderField) {
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                      clause_markers::whereMarker(), clause_markers::orderByMarker()};
    const QString order = trimmedOfControls(orderField);
    // A blank order field gives no ORDER BY line.
    if (!order.isEmpty()) lines << "ORDER BY " + clause_markers::quotedIdentifier(order);
    return lines;
}

QStringList aliasedStatement(const QString& sql) {
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), clause_markers::whereMarker(),
            clause_markers::orderByMarker()};
}

QStringList withSearchLine(const QStringList& lines, const QString& line) {
    QStringList edited = lines;
    const qsizetype where = lastLineContaining(edited, clause_markers::whereMarker());
    const qsizetype orderBy = lastLineContaining(edited, clause_markers::orderByMarker());
    // The WHERE marker and the previous search line, which stand before the ORDER BY marker.
    for (qsizetype n = orderBy - where; n > 0 && where < edited.size(); --n)
        edited.removeAt(where);
    edited.insert(where, clause_markers::whereMarker());
    edited.insert(where + 1, line);
    return edited;
}

} // namespace lookup
