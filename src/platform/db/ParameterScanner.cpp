#include "platform/db/ParameterScanner.h"

namespace platform::db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Position just after a literal or quoted identifier opened at i; a doubled quote stays inside.
qsizetype skipQuoted(const QString& sql, qsizetype i) {
    // The opening quote character is also the closing one. In 'it''s' the doubled quote is stepped
    // over. An unclosed quote runs to the end of the text.
    const QChar quote = sql[i];
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != quote) continue;
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

} // namespace

QList<ParameterOccurrence> scanParameters(const QString& sql) {
    QList<ParameterOccurrence> found;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // A null QChar at the end, so none of the two-character tests below match.
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(sql, i);
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == u':' && next == u':') {
            // In "x::int" both colons are passed, so ":int" is not taken as a parameter.
            i += 2; // a cast operator, not a parameter
        } else if (c == u':' && (next.isLetterOrNumber() || next == u'_')) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            found.append({sql.mid(i + 1, end - i - 1), i, end - i});
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

QStringList parameterNames(const QString& sql) {
    QStringList names;
    for (const auto& occurrence : scanParameters(sql))
        if (!names.contains(occurrence.name, Qt::CaseInsensitive)) names.append(occurrence.name);
    return names;
}

} // namespace platform::db
