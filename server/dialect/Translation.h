#pragma once
#include <QString>
#include <QStringList>

namespace server {

class Catalog;

// A statement in the server's dialect, rewritten into statements SQLite runs in order.
// A plain statement gives one; an anonymous block "BEGIN a; b; END;" gives one per statement.
// Bind variables stay ":NAME" (upper-cased, so ":Chave" and ":CHAVE" are one), positional ":1" as is.
struct Translation {
    QStringList statements;
};

// Throws ServerError (ORA-00933, ORA-00936, ...) for text it cannot make sense of.
Translation translate(const QString& serverSql, const Catalog& catalog);

} // namespace server
