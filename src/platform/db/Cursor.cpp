#include "platform/db/Cursor.h"

#include <QSqlRecord>
#include <new>

namespace platform::db {

namespace {
const QString kOutOfMemory = QStringLiteral("out of memory");
}

Cursor::Cursor(std::unique_ptr<QSqlQuery> query, const Driver& driver, CancelRequest& cancel)
    : m_query(std::move(query)), m_driver(driver), m_cancel(cancel) {
    const QSqlRecord record = m_query->record();
    for (int c = 0; c < record.count(); ++c) {
        m_names.append(record.fieldName(c));
        m_sizes.append(driver.declaredSize(*m_query, c));
    }
}

Cursor::~Cursor() {
    // Ends the statement at once, so the engine lets go of what it holds for it.
    m_query->finish();
}

DatabaseError Cursor::engineFailure(const QString& engineText) const {
    return DatabaseError(m_driver.errorText(QSqlError(QString(), engineText, QSqlError::StatementError)));
}

void Cursor::fail(const QSqlError& error) {
    m_atEnd = true;
    m_query->finish();
    m_cancel.clear();
    throw DatabaseError(m_driver.errorText(error));
}

bool Cursor::step() {
    if (m_atEnd) return false;
    if (m_query->next()) return true;
    // A function failing on a later row, or a cancel, shows up only as the end of the rows.
    if (m_query->lastError().isValid()) fail(m_query->lastError());
    m_atEnd = true;
    m_query->finish();
    return false;
}

int Cursor::fetch(int maxRows, QList<FetchedRow>& rows) {
    const int columns = int(m_names.size());
    int count = 0;
    try {
        while (count < maxRows && step()) {
            FetchedRow row{QList<QVariant>(columns), QList<FieldType>(columns)};
            for (int c = 0; c < columns; ++c) {
                const QVariant cell = m_query->value(c);
                // A value the engine holds but Qt could not convert: a number beyond a double's range.
                if (cell.isNull() && !m_query->isNull(c))
                    throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
                ColumnValue value = m_driver.fromColumnValue(cell);
                row.cells[c] = std::move(value.cell);
                row.kinds[c] = value.type;
            }
            rows.append(std::move(row));
            ++count;
        }
    } catch (const DatabaseError&) { // a value the driver cannot give
        m_atEnd = true;
        m_query->finish();
        m_cancel.clear();
        throw;
    } catch (const std::bad_alloc&) {
        m_atEnd = true;
        m_query->finish();
        m_cancel.clear();
        throw engineFailure(kOutOfMemory);
    }
    return count;
}

qint64 Cursor::skipRest() {
    qint64 count = 0;
    while (step())
        ++count;
    return count;
}

} // namespace platform::db
