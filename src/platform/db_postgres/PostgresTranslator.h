#pragma once
#include "platform/db_postgres/PostgresCatalog.h"

#include <QStringList>

namespace platform::db {

// Turns a statement of the server's dialect into the statements PostgreSQL runs, in order, reading
// it with the dialect's own tokenizer. What it rewrites is what PostgreSQL reads differently; the
// rest of the dialect's rules are kept by the objects installed on the server (server/postgres).
//
// - Names: an unquoted name is upper case on the server and PostgreSQL would fold it to lower
//   case, so every name is written quoted in upper case ("VANTO_FIN"."TITULO_RECEBER"), and the
//   server objects are created with those names; result columns come back named as on the server.
//   Keywords stay as they are, and so does the name of a function called without a schema
//   (NVL, DECODE, TO_CHAR: PostgreSQL finds them on the session's search path).
// - schema.package.function is the function "SCHEMA"."PACKAGE__FUNCTION"; a schema's function that
//   takes no arguments may be called without parentheses, and a block calls a procedure with or
//   without them.
// - '' is NULL; DATE 'yyyy-mm-dd' is a TIMESTAMP literal; CAST to NUMBER, VARCHAR2 and DATE casts to
//   numeric, varchar and timestamp(0); MINUS is EXCEPT; DELETE t WHERE is DELETE FROM t WHERE;
//   SYSDATE and USER are the dialect schema's functions.
// - Compound queries apply their set operators in order, and a NULL in their first arms takes the
//   kind of a later arm (PostgresCompounds).
// - BEGIN a; b; END; gives one statement per statement of the block, procedure calls as SELECTs.
// - SET ROLE r IDENTIFIED BY p calls the server's role check with the name and the password as
//   escaped literals.
// Bind variables stay ":NAME" (the layer binds them); ascending order already puts NULLs last on
// PostgreSQL, as on the server.
class PostgresTranslator {
public:
    explicit PostgresTranslator(const PostgresCatalog& catalog) : m_catalog(catalog) {}
    // Throws DatabaseError with the server's error (ORA-00911, ORA-01756, ORA-06550, ...).
    QStringList translate(const QString& serverSql) const;

    // The schema of the objects that stand in for the server's built-ins (SYSDATE, DUAL, the role
    // check), first on every session's search path.
    static QString dialectSchema() { return QStringLiteral("vanto_dialect"); }

private:
    const PostgresCatalog& m_catalog;
};

} // namespace platform::db
