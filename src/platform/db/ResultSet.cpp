/*
 * Holds a query's rows on the client, reading them from a Cursor kWindow at a time. The
 * constructor settles each column's type from the first window. keep then converts later cells to
 * that type and charges each row's estimated size against the byte limit. reach and readAll read
 * only through fetchMore, so a recorded failure is rethrown on every later read. Dropped rows
 * still count in fetched(), because m_firstHeld numbers the first row held.
 */
#include "platform/db/ResultSet.h"

#include "platform/core/ConversionError.h"
#include "platform/db/CellValue.h"

namespace platform::db {

namespace {

// A column whose cells came back in different kinds (numbers and texts) is read as text.
FieldType mergeTypes(FieldType a, FieldType b) {
    // Unknown marks a null cell and gives way to the other type. For example, Unknown then Float
    // gives Float, while Float then String gives String.
    if (a == FieldType::Unknown) return b;
    if (b == FieldType::Unknown || a == b) return a;
    return FieldType::String;
}

// What a row costs in memory, near enough to bound it.
qint64 bytesOf(const QList<QVariant>& cells) {
    // Counts the list and one QVariant per cell, plus 32 and the payload for strings (two bytes a
    // character) and byte arrays. A 10-character string adds 52.
    qint64 bytes = qint64(sizeof(QList<QVariant>)) + cells.size() * qint64(sizeof(QVariant));
    for (const QVariant& cell : cells) {
        if (cell.typeId() == QMetaType::QString)
            bytes += 32 + 2 * cell.toString().size();
        else if (cell.typeId() == QMetaType::QByteArray)
            bytes += 32 + cell.toByteArray().size();
    }
    return bytes;
}

} // namespace

ResultSet::ResultSet(std::unique_ptr<Cursor> cursor, qint64 byteLimit)
    : m_cursor(std::move(cursor)), m_names(m_cursor->columnNames()), m_byteLimit(byteLimit) {
    QList<FetchedRow> rows;
    m_cursor->fetch(kWindow, rows);
    m_types.fill(FieldType::Unknown, m_names.size());
    for (const FetchedRow& row : rows)
        for (int c = 0; c < m_types.size(); ++c)
            m_types[c] = mergeTypes(m_types[c], row.kinds[c]);
    for (FieldType& type : m_types)
        if (type == FieldType::Unknown) type = FieldType::String; // only nulls: nothing to tell
    keep(rows);
}

void ResultSet::keep(QList<FetchedRow>& rows) {
    for (FetchedRow& row : rows) {
        for (int c = 0; c < m_types.size(); ++c) {
            // Null cells and cells already of the column's type are kept as read.
            if (row.kinds[c] == m_types[c] || row.kinds[c] == FieldType::Unknown) continue;
            try {
                row.cells[c] = variantToCell(m_types[c], cellToVariant(row.kinds[c], row.cells[c]));
            } catch (const ConversionError&) {
                m_failure = m_cursor->engineFailure(QStringLiteral("datatype mismatch"));
                throw *m_failure;
            }
        }
        const qint64 bytes = bytesOf(row.cells);
        // The check comes before adding, so the row that would pass the limit is not kept and
        // m_bytes stays within it.
        if (m_bytes + bytes > m_byteLimit) {
            m_failure = m_cursor->engineFailure(QStringLiteral("out of memory"));
            throw *m_failure;
        }
        m_bytes += bytes;
        m_rows.append(std::move(row.cells));
    }
}

int ResultSet::fetchMore() {
    if (m_failure) throw *m_failure;
    if (complete()) return 0;
    QList<FetchedRow> rows;
    const int count = m_cursor->fetch(kWindow, rows);
    keep(rows);
    return count;
}

bool ResultSet::reach(int row) {
    while (row >= fetched())
        if (fetchMore() == 0) return false;
    return true;
}

void ResultSet::readAll() {
    while (fetchMore() > 0) {
    }
}

void ResultSet::replaceRow(int r, const QList<QVariant>& cells) {
    QList<QVariant>& held = m_rows[r - m_firstHeld];
    m_bytes += bytesOf(cells) - bytesOf(held);
    held = cells;
}

void ResultSet::dropBefore(int row) {
    while (m_firstHeld < row && !m_rows.isEmpty()) {
        m_bytes -= bytesOf(m_rows.first());
        m_rows.removeFirst();
        ++m_firstHeld;
    }
}

} // namespace platform::db
