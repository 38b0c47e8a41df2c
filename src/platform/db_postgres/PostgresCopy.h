#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace platform::db {

// Writes rows with COPY ... FROM STDIN on an open connection of Qt's PostgreSQL driver, in the
// connection's transaction: many times faster than one INSERT per row, which is what loading a
// large database needs. rows is COPY's text form (copyField), one line per row. Throws
// DatabaseError worded as the server's errors.
void copyRows(QSqlDatabase& db, const QString& schema, const QString& table, const QStringList& columns,
              const QByteArray& rows);

// One field of a row in COPY's text form; a null QByteArray is NULL. Fields are separated by a tab
// and rows end with a newline.
QByteArray copyField(const QByteArray& value);

} // namespace platform::db
