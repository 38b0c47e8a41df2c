#pragma once
// A server session on one SQLite connection: its state, the functions registered on it, and the
// catalog the statement rewriter consults. The connection itself belongs to whoever opened it
// (Qt's QSQLITE driver, or erpsql when it creates a database); the session is destroyed with it.
#include "Catalog.h"
#include "SessionState.h"
#include "dialect/Translation.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace server {

class Session final : public Catalog {
public:
    using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);
    using FinalFn = void (*)(sqlite3_context*);

    // Makes an open SQLite connection a server session for the user: registers the dialect's
    // functions and the server objects, creates the connection's private tables and installs the
    // access check (nothing outside DUAL can be read until the role is enabled).
    // Throws ServerError "ORA-01017: invalid username/password; logon denied" when the password is wrong,
    // and the error of verifyServerDatabase() when the file holds no server database.
    static Session& attach(sqlite3* db, const QString& user, const QString& password);
    // The session of a connection attached before; nullptr for any other.
    static Session* of(sqlite3* db);

    sqlite3* db() const { return m_db; }
    SessionState& state() { return m_state; }
    const SessionState& state() const { return m_state; }

    // Rewrites a statement of the server's dialect for this connection.
    Translation translate(const QString& serverSql) const;

    // Registers a function under a mapped name ("ORA_ADD", "VANTO__PKG_VANTO__GET_EMPRESA"); inside
    // it, Session::from() is this Session. nArg -1 takes any number of arguments. No exception
    // leaves a callback: a ServerError becomes the statement's error, an allocation failure
    // ORA-04030, anything else ORA-00600.
    void addFunction(const char* name, int nArg, ScalarFn fn, bool deterministic = false);
    void addAggregate(const char* name, int nArg, ScalarFn step, FinalFn final);
    // An aggregate that also serves as a window function (SUM(x) OVER ()).
    void addWindowFunction(const char* name, int nArg, ScalarFn step, FinalFn final, FinalFn value, ScalarFn inverse);

    // While a server function runs its own statements, the access check lets them through:
    // the server's code runs with its owner's rights, not the session's.
    class InternalAccess {
    public:
        explicit InternalAccess(Session& s) : m_s(s) { ++m_s.m_internalDepth; }
        ~InternalAccess() { --m_s.m_internalDepth; }
        InternalAccess(const InternalAccess&) = delete;
        InternalAccess& operator=(const InternalAccess&) = delete;
    private:
        Session& m_s;
    };

    // Catalog. The functions are those registered here and SQLite's own that the dialect offers.
    bool isSchema(const QString& upperName) const override;
    bool isFunction(const QString& mappedName) const override;
    ColumnKind columnKind(const QString& mappedTable, const QString& upperColumn) const override;
    QStringList columnNames(const QString& mappedTable) const override;
    int textLength(const QString& mappedTable, const QString& upperColumn) const override;
    bool serverTablesGranted() const override { return m_state.roleEnabled; }
    bool inTransaction() const override { return sqlite3_get_autocommit(m_db) == 0; }

    // The session from inside a registered function.
    static Session& from(sqlite3_context* ctx);

private:
    struct Callbacks;
    struct TableColumns;
    const TableColumns* tableColumns(const QString& mappedTable) const;

    explicit Session(sqlite3* db);
    ~Session() override;
    static int authorize(void* self, int action, const char* a, const char* b, const char* db, const char* trigger);
    int authorizeAction(int action, const char* a, const char* b, const char* database) const;
    static void destroy(void* self);
    Callbacks* keep(Callbacks callbacks, const char* name);

    sqlite3* m_db;
    SessionState m_state;
    QSet<QString> m_functions;
    std::vector<std::unique_ptr<Callbacks>> m_callbacks;
    mutable QHash<QString, std::shared_ptr<const TableColumns>> m_columns;
    int m_internalDepth = 0;
};

} // namespace server
