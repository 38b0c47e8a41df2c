#pragma once
// What differs between the servers the layer talks to, behind one small interface: how a
// connection is opened and prepared, how a statement becomes what the engine runs, how values
// travel both ways and how errors are worded. Each server's driver implements it in a library of
// its own and registers itself (see DriverRegistry.h); programs never call a driver directly.
#include "platform/core/Variant.h"
#include "platform/db/CancelRequest.h"
#include "platform/db/FieldType.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace platform::db {

struct ConnectionSettings {
    QString serverName;
    QString user;
    QString password;
};

// A value read from the engine, classified and in the cache's representation (see FieldType).
struct ColumnValue {
    FieldType type = FieldType::Unknown; // Unknown for null
    QVariant cell;
};

class Driver {
public:
    virtual ~Driver() = default;

    virtual QString qtDriverName() const = 0;
    // Opens the added connection and prepares it as a server session. Throws DatabaseError.
    virtual void open(QSqlDatabase& db, const ConnectionSettings& settings) = 0;
    // Right after open(): makes a statement of this connection stop soon after request.requested()
    // turns true, failing with the server's cancel error. The request outlives the connection.
    virtual void watchCancel(QSqlDatabase& db, const CancelRequest& request) = 0;
    // The statements the engine runs, in order, for one statement of the server's dialect.
    // Runs a prepared and bound statement. While it runs, a driver that can runs the request's
    // poll() on the calling thread now and then (see CancelRequest::setWhileRunning).
    virtual bool execute(QSqlQuery& query, const CancelRequest&) { return query.exec(); }
    virtual QStringList translate(const QSqlDatabase& db, const QString& serverSql) const = 0;
    // A block the engine gets as several statements runs as one, all of them or none: the layer
    // calls beginBlock before the first, beforeBlockStatement before each and endBlock after the
    // last (succeeded) or after the one that failed. endBlock(true) throws DatabaseError when the
    // block cannot be kept. A driver whose engine runs a block as one statement does nothing here.
    virtual void beginBlock(QSqlDatabase&) {}
    virtual void beforeBlockStatement(QSqlDatabase&) {}
    virtual void endBlock(QSqlDatabase&, bool /*succeeded*/) {}
    virtual QVariant toBindValue(const Variant& value) const = 0;
    // The positional mark a parameter with this value is written as. An engine that types a mark
    // where it stands, before any value is bound, is told the value's type here (the server's
    // dialect types a bind by its value).
    virtual QString bindMark(const Variant& value) const { return QStringLiteral("?"); }
    // Throws DatabaseError for a value the server could not hold.
    virtual ColumnValue fromColumnValue(const QVariant& value) const = 0;
    virtual QString errorText(const QSqlError& error) const = 0;
    // The declared size in characters of a text column of the result (a VARCHAR2(n) column's n), 0
    // when the engine does not tell (an expression, a column that is no text). What Qt's driver
    // reports, unless the engine keeps it elsewhere.
    virtual int declaredSize(const QSqlQuery& query, int column) const {
        const int length = query.record().field(column).length();
        return length > 0 ? length : 0;
    }
};

} // namespace platform::db
