#pragma once
// Finds the bind variables (":name", ":1") of a statement, skipping string literals, quoted
// identifiers and comments, where a colon is just text.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {

struct ParameterOccurrence {
    QString name;     // as written, without the colon
    qsizetype start;  // position of the colon
    qsizetype length; // colon included
};

QList<ParameterOccurrence> scanParameters(const QString& sql);
// Distinct names in order of first appearance; names differing only in case are one.
QStringList parameterNames(const QString& sql);

} // namespace platform::db
