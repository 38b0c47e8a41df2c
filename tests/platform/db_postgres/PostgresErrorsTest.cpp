// PostgreSQL's errors worded as the server words them, from the SQLSTATE and libpq's message.
#include "platform/db_postgres/PostgresErrors.h"

#include <gtest/gtest.h>

using platform::db::toServerErrorText;

namespace {

// PostgreSQL names the unique index; the server names the key's columns.
TEST(PostgresErrorsTest, AUniqueKeyIsNamedByItsColumns) {
    // The catalog ties each unique index name to its schema, table and key columns, which lets the
    // message name columns instead of the index.
    platform::db::PostgresCatalog catalog;
    catalog.addUniqueKey(QStringLiteral("CONTA_CONTABIL_pkey"), QStringLiteral("VANTO_FIS"),
                         QStringLiteral("CONTA_CONTABIL"), {QStringLiteral("CODIGO_CONTA_CONTABIL")});
    // A two-column key: the expected text lists each column as SCHEMA.TABLE.COLUMN, separated by
    // ", ".
    catalog.addUniqueKey(QStringLiteral("USUARIO_EMPRESA_pkey"), QStringLiteral("VANTO"),
                         QStringLiteral("USUARIO_EMPRESA"),
                         {QStringLiteral("USUARIO"), QStringLiteral("CODIGO_EMPRESA")});
    // Two schemas with an index of one name: the message does not say which.
    catalog.addUniqueKey(QStringLiteral("X_pkey"), QStringLiteral("VANTO"), QStringLiteral("X"),
                         {QStringLiteral("A")});
    // The same index name in a second schema makes X_pkey ambiguous, so its message must name no
    // column at all.
    catalog.addUniqueKey(QStringLiteral("X_pkey"), QStringLiteral("VANTO_FIN"), QStringLiteral("X"),
                         {QStringLiteral("A")});
    // Cases in order: a one-column key found in the catalog, even with DETAIL and the state
    // appended; a composite key; the ambiguous X_pkey; and an index the catalog does not know,
    // which also falls back to the bare "unique constraint violated".
    const struct {
        const char* message;
        const char* expected;
    } cases[] = {
        {"ERROR:  duplicate key value violates unique constraint \"CONTA_CONTABIL_pkey\"\nDETAIL:  Key "
         "(\"CODIGO_CONTA_CONTABIL\")=(1) already exists.\n(23505)",
         "ORA-00001: unique constraint (VANTO_FIS.CONTA_CONTABIL.CODIGO_CONTA_CONTABIL) violated"},
        {"ERROR:  duplicate key value violates unique constraint \"USUARIO_EMPRESA_pkey\"",
         "ORA-00001: unique constraint (VANTO.USUARIO_EMPRESA.USUARIO, VANTO.USUARIO_EMPRESA.CODIGO_EMPRESA) "
         "violated"},
        {"ERROR:  duplicate key value violates unique constraint \"X_pkey\"",
         "ORA-00001: unique constraint violated"},
        {"ERROR:  duplicate key value violates unique constraint \"vanto_private_x\"",
         "ORA-00001: unique constraint violated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Only this overload takes the catalog, and the state is always 23505 here.
        EXPECT_EQ(toServerErrorText(QStringLiteral("23505"), QString::fromUtf8(c.message), catalog),
                  QString::fromUtf8(c.expected));
    }
}

// The same SQLSTATE can map to different codes, chosen by the message. For example, 42883 becomes
// 00904, 00932, 00938 or 00936, depending on whether a function name, operator types or arguments
// are at fault. Names are taken from the message, and a double underscore in a function name
// splits package and member: VANTO.PKG_VANTO__NADA becomes "VANTO"."PKG_VANTO"."NADA". Messages
// that already start with an ORA- code pass through without the CONTEXT and state lines. A P0001
// without one becomes ORA-06510 with the text, XX000 becomes ORA-00600 carrying the state and
// text, and an empty state is decided by the connection message alone.
TEST(PostgresErrorsTest, MapsTheStatesToTheServersCodes) {
    const struct {
        const char* state;
        const char* message;
        const char* expected;
    } cases[] = {
        {"42P01",
         "ERROR:  relation \"VANTO.NADA\" does not exist\nLINE 1: SELECT * FROM \"VANTO\".\"NADA\"\n         "
         "             ^\n(42P01)",
         "ORA-00942: table or view does not exist"},
        {"42703",
         "ERROR:  column \"NOME_ERRADO\" does not exist\nLINE 1: SELECT \"NOME_ERRADO\" FROM x\n(42703)",
         "ORA-00904: \"NOME_ERRADO\": invalid identifier"},
        {"42703", "ERROR:  column T.NOME does not exist\n(42703)",
         "ORA-00904: \"T\".\"NOME\": invalid identifier"},
        {"42883",
         "ERROR:  function VANTO.PKG_VANTO__NADA(integer) does not exist\nHINT:  No function matches",
         "ORA-00904: \"VANTO\".\"PKG_VANTO\".\"NADA\": invalid identifier"},
        // An unquoted name reaches PostgreSQL in upper case and is folded: the server names it as written.
        {"42883", "ERROR:  function nvlx(integer) does not exist", "ORA-00904: \"NVLX\": invalid identifier"},
        {"42883", "ERROR:  operator does not exist: text = integer", "ORA-00932: inconsistent datatypes"},
        {"42883", "ERROR:  operator does not exist: timestamp without time zone = integer",
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"42883", "ERROR:  operator does not exist: numeric < timestamp without time zone",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        // A function of the server given arguments of the wrong kind or number.
        {"42883", "ERROR:  function add_months(integer, integer) does not exist",
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"42883", "ERROR:  function avg(timestamp without time zone) does not exist",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"42883", "ERROR:  function decode(integer, integer) does not exist",
         "ORA-00938: not enough arguments for function"},
        {"42883", "ERROR:  function avg() does not exist", "ORA-00936: missing expression"},
        {"22008", "ERROR:  timestamp out of range",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"22023", "ERROR:  invalid value for round/trunc format string",
         "ORA-01899: bad precision specifier"},
        {"42703", "ERROR:  column \"DESCRICAOX\" of relation \"CONTA_CONTABIL\" does not exist",
         "ORA-00904: \"DESCRICAOX\": invalid identifier"},
        {"42P10", "ERROR:  ORDER BY position 3 is not in select list",
         "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"42601", "ERROR:  INSERT has more expressions than target columns", "ORA-00913: too many values"},
        {"42601", "ERROR:  INSERT has more target columns than expressions", "ORA-00947: not enough values"},
        {"22012", "ERROR:  division by zero\n(22012)", "ORA-01476: divisor is equal to zero"},
        {"22P02", "ERROR:  invalid input syntax for type numeric: \"abc\"", "ORA-01722: invalid number"},
        {"42501", "ERROR:  permission denied for table SYS_USER", "ORA-01031: insufficient privileges"},
        {"42601", "ERROR:  syntax error at end of input\nLINE 1: SELECT\n", "ORA-00936: missing expression"},
        {"42601", "ERROR:  syntax error at or near \"FROM\"", "ORA-00933: SQL command not properly ended"},
        {"23505", "ERROR:  duplicate key value violates unique constraint",
         "ORA-00001: unique constraint violated"},
        {"23503",
         "ERROR:  update or delete on table \"A\" violates foreign key constraint on table \"B\"\nDETAIL:  "
         "Key (X)=(1) is still referenced from table \"B\".",
         "ORA-02292: integrity constraint violated - child record found"},
        {"23503", "ERROR:  insert or update on table \"B\" violates foreign key constraint \"B_A\"",
         "ORA-02291: integrity constraint violated - parent key not found"},
        {"42P06", "ERROR:  schema \"vanto_dialect\" already exists",
         "ORA-00955: name is already used by an existing object"},
        {"28P01", "FATAL:  password authentication failed for user \"ana\"",
         "ORA-01017: invalid username/password; logon denied"},
        // The server's own functions raise their errors in the server's words; those pass as they are.
        {"P0001",
         "ERROR:  ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências.\nCONTEXT:  PL/pgSQL "
         "function x line 3 at RAISE\n(P0001)",
         "ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências."},
        {"22P02", "ERROR:  ORA-01722: invalid number\n(22P02)", "ORA-01722: invalid number"},
        {"P0001", "ERROR:  algo deu errado",
         "ORA-06510: PL/SQL: unhandled user-defined exception: algo deu errado"},
        {"XX000", "ERROR:  something internal\n(XX000)",
         "ORA-00600: internal error code, arguments: [XX000], [something internal]"},
        {"08006", "server closed the connection unexpectedly",
         "ORA-03113: end-of-file on communication channel"},
        {"",
         "connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  password authentication "
         "failed for user \"postgres\"\n",
         "ORA-01017: invalid username/password; logon denied"},
        {"",
         "connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  database \"nada\" does not "
         "exist\n",
         "ORA-12154: TNS:could not resolve the connect identifier specified"},
    };
    // SCOPED_TRACE labels any failure with the libpq message. The comparison is done as
    // std::string so gtest prints both texts when they differ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(toServerErrorText(QString::fromUtf8(c.state), QString::fromUtf8(c.message)).toStdString(),
                  c.expected);
    }
}

// No state, and a socket path that does not exist: the text must carry both the no-listener code
// and the path.
TEST(PostgresErrorsTest, AConnectionThatCannotBeMadeKeepsTheReasonBesideTheCode) {
    const QString text = toServerErrorText(
        QString(),
        QStringLiteral(
            "connection to server on socket \"/nowhere/.s.PGSQL.5432\" failed: No such file or directory"));
    // Only the start is fixed, because the rest carries libpq's reason, whose wording is not
    // checked.
    EXPECT_TRUE(text.startsWith(QStringLiteral("ORA-12541: TNS:no listener"))) << text.toStdString();
    // The socket directory must survive in the text so the reader can see where the connection was
    // tried.
    EXPECT_TRUE(text.contains(QStringLiteral("/nowhere/"))) << text.toStdString();
}

} // namespace
