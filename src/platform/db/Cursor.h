#pragma once
// The rows of a statement that ran, read forward from the engine as they are asked for. Internal to
// the layer: it lives inside its Connection's lifetime and goes before the connection closes.
#include "platform/db/DatabaseError.h"
#include "platform/db/Driver.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace platform::db {

// One row as read: each cell in the cache's representation with the kind the driver saw in it.
struct FetchedRow {
    QList<QVariant> cells;
    QList<FieldType> kinds;
};

class Cursor {
public:
    // `query` has run and returns rows. `cancel` is its connection's: a failure clears it, since the
    // failure ends what a cancel aimed at.
    Cursor(std::unique_ptr<QSqlQuery> query, const Driver& driver, CancelRequest& cancel);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    QStringList columnNames() const { return m_names; }
    // Each column's declared size in characters, 0 where the engine tells none (Driver::declaredSize).
    QList<int> columnSizes() const { return m_sizes; }
    bool atEnd() const { return m_atEnd; }
    // Appends up to maxRows rows and returns how many came. Throws DatabaseError with the server's
    // text: a row that fails, a cancelled statement, memory running out.
    int fetch(int maxRows, QList<FetchedRow>& rows);
    // Reads the remaining rows without keeping them; returns how many there were.
    qint64 skipRest();
    // A failure worded by the driver as the engine's own failure of that text ("out of memory").
    DatabaseError engineFailure(const QString& engineText) const;

private:
    bool step();
    [[noreturn]] void fail(const QSqlError& error);

    std::unique_ptr<QSqlQuery> m_query;
    const Driver& m_driver;
    CancelRequest& m_cancel;
    QStringList m_names;
    QList<int> m_sizes;
    bool m_atEnd = false;
};

} // namespace platform::db
