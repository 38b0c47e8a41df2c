#include "Session.h"

#include "AccessPolicy.h"
#include "Accounts.h"
#include "ServerError.h"
#include "Values.h"
#include "functions/Builtins.h"
#include "objects/ServerObjects.h"
#include "schema/Schema.h"

#include <new>

namespace server {

// What SQLite calls back for one registered function: the session and the real callbacks, which
// the trampolines below run with every exception caught.
struct Session::Callbacks {
    Session* session = nullptr;
    ScalarFn scalar = nullptr;
    ScalarFn step = nullptr;
    FinalFn final = nullptr;
    FinalFn value = nullptr;
    ScalarFn inverse = nullptr;
};

namespace {

QHash<sqlite3*, Session*>& sessions() {
    static QHash<sqlite3*, Session*> all;
    return all;
}

const QSet<QString>& schemaNames() {
    static const QSet<QString> names{QStringLiteral("VANTO"),     QStringLiteral("VANTO_FIS"),
                                     QStringLiteral("VANTO_FIN"), QStringLiteral("VANTO_MAT"),
                                     QStringLiteral("VANTO_VEN"), QStringLiteral("VANTO_GER")};
    return names;
}

void execOrThrow(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw ServerError(toServerErrorText(text));
    }
}

Catalog::ColumnKind kindOfDeclaredType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(u"DATE")) return Catalog::ColumnKind::Date;
    if (t.contains(u"BLOB")) return Catalog::ColumnKind::Blob;
    if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"CLOB")) return Catalog::ColumnKind::Text;
    if (t.contains(u"NUM") || t.contains(u"INT") || t.contains(u"REAL") || t.contains(u"FLOAT") || t.contains(u"DEC"))
        return Catalog::ColumnKind::Number;
    return Catalog::ColumnKind::Unknown;
}

// The n of "VARCHAR2(n)"; 0 when the type gives none.
int declaredLength(const QString& declared) {
    const qsizetype open = declared.indexOf(u'(');
    const qsizetype close = declared.indexOf(u')', open);
    if (open < 0 || close < 0) return 0;
    return QStringView(declared).mid(open + 1, close - open - 1).trimmed().toInt();
}

// SET ROLE role IDENTIFIED BY password, as the rewriter hands it over. NULL role: SET ROLE NONE.
void setRole(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Session& session = Session::from(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        session.state().roleEnabled = false;
        sqlite3_result_null(ctx);
        return;
    }
    const QString role = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).toUpper();
    const QString password = sqlite3_value_type(argv[1]) == SQLITE_NULL
                                 ? QString()
                                 : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    bool granted = false;
    {
        Session::InternalAccess internal(session);
        granted = checkRolePassword(session.db(), role, password);
    }
    if (!granted) {
        if (role != QLatin1String(kApplicationRole)) {
            resultError(ctx, QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
        } else {
            resultError(ctx, QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
        }
        return;
    }
    session.state().roleEnabled = true;
    sqlite3_result_null(ctx);
}

// Registered last with a destructor, so that closing the connection destroys its session.
void sessionSentinel(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

// An exception must never unwind through SQLite's C frames. The error texts are passed as they
// stand: reporting an allocation failure must not allocate.
template <typename Call> void runGuarded(sqlite3_context* ctx, Call call) noexcept {
    try {
        call();
    } catch (const ServerError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error(ctx, "ORA-04030: out of process memory", -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error code, arguments: [unexpected exception]", -1);
    }
}

template <typename Callbacks> Callbacks& callbacksOf(sqlite3_context* ctx) {
    return *static_cast<Callbacks*>(sqlite3_user_data(ctx));
}

template <typename Callbacks> void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
    runGuarded(ctx, [&] { callbacksOf<Callbacks>(ctx).scalar(ctx, argc, argv); });
}
template <typename Callbacks> void callStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
    runGuarded(ctx, [&] { callbacksOf<Callbacks>(ctx).step(ctx, argc, argv); });
}
template <typename Callbacks> void callInverse(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
    runGuarded(ctx, [&] { callbacksOf<Callbacks>(ctx).inverse(ctx, argc, argv); });
}
template <typename Callbacks> void callFinal(sqlite3_context* ctx) noexcept {
    runGuarded(ctx, [&] { callbacksOf<Callbacks>(ctx).final(ctx); });
}
template <typename Callbacks> void callValue(sqlite3_context* ctx) noexcept {
    runGuarded(ctx, [&] { callbacksOf<Callbacks>(ctx).value(ctx); });
}

} // namespace

Session::Session(sqlite3* db) : m_db(db) { sessions().insert(db, this); }

Session::~Session() { sessions().remove(m_db); }

Session& Session::attach(sqlite3* db, const QString& user, const QString& password) {
    if (Session* existing = of(db)) return *existing;
    // A double-quoted name is always a name: SQLite would take one that names no column for a text
    // ("DESCRICAOX" <> 'x' held on every row).
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A file that is no server database says so, rather than refusing the password.
    verifyServerDatabase(db);
    if (!checkUserPassword(db, user, password))
        throw ServerError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));

    auto* session = new Session(db);
    session->m_state.user = user.toUpper();
    // Owned by the connection from here on: sqlite3_close() runs destroy().
    sqlite3_create_function_v2(db, "ORA_SESSION", 0, SQLITE_UTF8, session, sessionSentinel, nullptr, nullptr,
                               &Session::destroy);

    // The list table is private to the connection, like a temporary table on the server.
    execOrThrow(db, "CREATE TEMP TABLE IF NOT EXISTS VANTO__CLAUSULA_IN "
                    "(CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000));"
                    "CREATE INDEX IF NOT EXISTS temp.CLAUSULA_IN_CHAVE ON VANTO__CLAUSULA_IN (CHAVE, NUMERO);");

    session->addFunction("ORA_SET_ROLE", 2, setRole);
    registerBuiltins(*session);
    registerServerObjects(*session);
    sqlite3_set_authorizer(db, &Session::authorize, session);
    return *session;
}

Session* Session::of(sqlite3* db) { return sessions().value(db, nullptr); }

void Session::destroy(void* self) { delete static_cast<Session*>(self); }

Translation Session::translate(const QString& serverSql) const { return server::translate(serverSql, *this); }

Session& Session::from(sqlite3_context* ctx) { return *callbacksOf<Callbacks>(ctx).session; }

Session::Callbacks* Session::keep(Callbacks callbacks, const char* name) {
    callbacks.session = this;
    m_callbacks.push_back(std::make_unique<Callbacks>(callbacks));
    m_functions.insert(QString::fromLatin1(name).toUpper());
    return m_callbacks.back().get();
}

void Session::addFunction(const char* name, int nArg, ScalarFn fn, bool deterministic) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    Callbacks* callbacks = keep({.scalar = fn}, name);
    sqlite3_create_function_v2(m_db, name, nArg, flags, callbacks, callScalar<Callbacks>, nullptr, nullptr, nullptr);
}

void Session::addAggregate(const char* name, int nArg, ScalarFn step, FinalFn final) {
    Callbacks* callbacks = keep({.step = step, .final = final}, name);
    sqlite3_create_function_v2(m_db, name, nArg, SQLITE_UTF8, callbacks, nullptr, callStep<Callbacks>,
                               callFinal<Callbacks>, nullptr);
}

void Session::addWindowFunction(const char* name, int nArg, ScalarFn step, FinalFn final, FinalFn value,
                                ScalarFn inverse) {
    Callbacks* callbacks = keep({.step = step, .final = final, .value = value, .inverse = inverse}, name);
    sqlite3_create_window_function(m_db, name, nArg, SQLITE_UTF8, callbacks, callStep<Callbacks>,
                                   callFinal<Callbacks>, callValue<Callbacks>, callInverse<Callbacks>, nullptr);
}

bool Session::isSchema(const QString& upperName) const { return schemaNames().contains(upperName); }

bool Session::isFunction(const QString& mappedName) const {
    return m_functions.contains(mappedName.toUpper()) || access::isEngineFunctionOffered(mappedName);
}

// What the catalog knows of one table, read once per connection.
struct Session::TableColumns {
    QStringList names;
    QHash<QString, ColumnKind> kinds;
    QHash<QString, int> textLengths;
};

const Session::TableColumns* Session::tableColumns(const QString& mappedTable) const {
    const QString table = mappedTable.toUpper();
    if (const auto known = m_columns.constFind(table); known != m_columns.constEnd()) return known->get();
    auto columns = std::make_shared<TableColumns>();
    Session& self = const_cast<Session&>(*this);
    InternalAccess internal(self);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT name, type FROM pragma_table_info(?) ORDER BY cid";
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString column =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper();
            const QString type =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            columns->names << column;
            columns->kinds.insert(column, kindOfDeclaredType(type));
            if (columns->kinds.value(column) == ColumnKind::Text)
                columns->textLengths.insert(column, declaredLength(type));
        }
    }
    sqlite3_finalize(stmt);
    // Tables made later by DDL are looked up again; known ones stay cached.
    if (columns->names.isEmpty()) return nullptr;
    return m_columns.insert(table, std::move(columns))->get();
}

Catalog::ColumnKind Session::columnKind(const QString& mappedTable, const QString& upperColumn) const {
    const TableColumns* columns = tableColumns(mappedTable);
    return columns ? columns->kinds.value(upperColumn, ColumnKind::Unknown) : ColumnKind::Unknown;
}

int Session::textLength(const QString& mappedTable, const QString& upperColumn) const {
    const TableColumns* columns = tableColumns(mappedTable);
    return columns ? columns->textLengths.value(upperColumn, 0) : 0;
}

QStringList Session::columnNames(const QString& mappedTable) const {
    const TableColumns* columns = tableColumns(mappedTable);
    return columns ? columns->names : QStringList();
}

int Session::authorize(void* self, int action, const char* a, const char* b, const char* database,
                       const char*) {
    try {
        return static_cast<const Session*>(self)->authorizeAction(action, a, b, database);
    } catch (...) {
        return SQLITE_DENY;
    }
}

// An allow-list: a session's statements read and change the server's tables and call the dialect's
// functions; SQLite's own tables, virtual tables, the account tables, DDL, PRAGMA and ATTACH are
// refused whatever role is enabled. DDL has to go as a whole: the engine runs it through
// statements of its own on its catalog, and a session-made object could stand in for a server
// table in the server's own statements.
int Session::authorizeAction(int action, const char* a, const char* b, const char* database) const {
    if (m_internalDepth > 0) return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        const QString table = QString::fromUtf8(a ? a : "");
        if (access::isDual(table)) return action == SQLITE_READ ? SQLITE_OK : SQLITE_DENY;
        if (access::isServerTable(table)) return m_state.roleEnabled ? SQLITE_OK : SQLITE_DENY;
        // A table read without any of its columns (count(*)) is reported without its database, and
        // so is a query name of WITH, which only reads what it names.
        if (action == SQLITE_READ && !database && !access::isRestrictedName(table)) return SQLITE_OK;
        return SQLITE_DENY;
    }
    case SQLITE_FUNCTION:
        return b && isFunction(QString::fromUtf8(b)) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

} // namespace server
