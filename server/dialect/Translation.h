#pragma once
#include <QString>
#include <QStringList>

namespace server {

class Catalog;

// A statement in the server's dialect, rewritten into statements SQLite runs in order: one, also
// for an anonymous block "BEGIN a; b; END;", which becomes a call of kBlockRunner with the block's
// statements and its binds, so that it is all or nothing.
// Bind variables stay ":NAME" (upper-cased, so ":Chave" and ":CHAVE" are one), positional ":1" as is.
struct Translation {
    QStringList statements;
};

// The function that runs a block's statements (server/functions/Blocks.cpp); no statement of a user
// may call it.
inline constexpr const char* kBlockRunner = "ORA_RUN_BLOCK";

// Throws ServerError (ORA-00933, ORA-00936, ...) for text it cannot make sense of.
Translation translate(const QString& serverSql, const Catalog& catalog);

} // namespace server
