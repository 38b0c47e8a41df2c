#pragma once
// The client's side of a result: the rows read from the cursor so far, a window at a time as they
// are asked for. Every row read is kept unless the reader drops the rows it has passed (forward-only
// reading), and what is kept has a limit in bytes: past it, reading fails as the server fails when
// its memory runs out, instead of the process running out. Internal to the layer.
#include "platform/db/Cursor.h"
#include "platform/db/FieldType.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace platform::db {

class ResultSet {
public:
    // Rows read from the cursor at a time.
    static constexpr int kWindow = 256;

    // Reads the first window. A column takes its type from the cells of that window (texts when
    // they differ in kind or are all null); a later cell of another kind is converted to it, and
    // fails as the server's inconsistent datatypes when it cannot be.
    ResultSet(std::unique_ptr<Cursor> cursor, qint64 byteLimit);

    const QStringList& columnNames() const { return m_names; }
    const QList<FieldType>& columnTypes() const { return m_types; }
    QList<int> columnSizes() const { return m_cursor->columnSizes(); }

    // Rows read so far, including those dropped.
    int fetched() const { return m_firstHeld + int(m_rows.size()); }
    bool complete() const { return m_cursor->atEnd(); }
    bool holds(int row) const { return row >= m_firstHeld && row < fetched(); }

    // Reads forward until `row` is read; false when the result ends before it.
    bool reach(int row);
    // Reads the next window; returns how many rows came.
    int fetchMore();
    void readAll();
    // Reads the rows left without keeping them and tells how many there were.
    qint64 skipRest() { return m_cursor->skipRest(); }

    // Only for rows held.
    const QList<QVariant>& row(int r) const { return m_rows[r - m_firstHeld]; }
    void replaceRow(int r, const QList<QVariant>& cells);
    // Lets go of the rows before `row`.
    void dropBefore(int row);

private:
    void keep(QList<FetchedRow>& rows);

    std::unique_ptr<Cursor> m_cursor;
    QStringList m_names;
    QList<FieldType> m_types;
    QList<QList<QVariant>> m_rows;
    int m_firstHeld = 0;
    qint64 m_bytes = 0;
    qint64 m_byteLimit;
    std::optional<DatabaseError> m_failure; // once the limit was passed, every later read fails
};

} // namespace platform::db
