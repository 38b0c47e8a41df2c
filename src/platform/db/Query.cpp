/*
 * Runs a statement through the connection of the Database found by alias, wraps the cursor in a
 * ResultSet and exposes its columns as Field objects. The fields read through currentCell and
 * cellAt. Navigation keeps m_row, m_bof and m_eof in step and reads rows forward on demand through
 * reach and reading, which announce new rows with rowsFetched. openOn moves the state from
 * Inactive to Browse and close moves it back. Edit lies over Browse: the edit buffer copies the
 * current row and post writes it back into the ResultSet.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterScanner.h"
#include "platform/db/ResultSet.h"
#include "platform/db/StatementContext.h"

namespace platform::db {

Query::Query(QObject* parent) : QObject(parent) {}

Query::~Query() {
    close();
}

void Query::setSql(const QStringList& lines) {
    // The old fields and rows go before the statement changes, so none outlive it.
    close();
    m_sql = lines;
    // Lines are joined with line breaks: a "--" comment ends with its line.
    m_params.rebuild(parameterNames(m_sql.join(u'\n')));
}

namespace {
const QString kMovingBack = QStringLiteral("Cannot move back in a forward-only query: open it again");
}

void Query::setForwardOnly(bool forwardOnly) {
    if (active()) throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_forwardOnly = forwardOnly;
}

void Query::setCacheLimit(qint64 bytes) {
    if (active()) throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_cacheLimit = bytes;
}

Database& Query::resolveDatabase() const {
    Database* database = Database::find(m_alias);
    if (!database) throw DatabaseError(QStringLiteral("Unknown database: %1").arg(m_alias));
    if (!database->connected()) database->open();
    return *database;
}

std::unique_ptr<Cursor> Query::run(Database& database) {
    try {
        return database.connection().execute(m_sql.join(u'\n'), m_params);
    } catch (const DatabaseError& e) {
        // Server errors get the statement and its parameter values as context.
        throw e.withContext(describeStatement(m_sql, m_params));
    }
}

void Query::open() {
    // An open query keeps its rows and position. Only execute() or close() followed by open() runs
    // the statement again.
    if (active()) return;
    Database& database = resolveDatabase();
    std::unique_ptr<Cursor> cursor = run(database);
    if (!cursor)
        throw DatabaseError(QStringLiteral("Error creating cursor handle"),
                            describeStatement(m_sql, m_params));
    openOn(database, std::move(cursor));
}

bool Query::execute() {
    close();
    Database& database = resolveDatabase();
    std::unique_ptr<Cursor> cursor = run(database);
    // A null cursor means the statement returned no rows; it has still run.
    if (!cursor) return false;
    openOn(database, std::move(cursor));
    return true;
}

void Query::openOn(Database& database, std::unique_ptr<Cursor> cursor) {
    try {
        m_result = std::make_unique<ResultSet>(std::move(cursor), m_cacheLimit);
    } catch (const DatabaseError& e) {
        throw e.withContext(describeStatement(m_sql, m_params));
    }
    // One Field per column, by index. value(c) gives a size of 0 when no size is listed for a
    // column.
    for (int c = 0; c < m_result->columnNames().size(); ++c)
        m_fields.push_back(std::make_unique<Field>(*this, c, m_result->columnNames()[c],
                                                   m_result->columnTypes()[c],
                                                   m_result->columnSizes().value(c)));
    m_database = &database;
    database.registerDataSet(*this);
    // Browse must be set before first(), whose requireActive would otherwise refuse.
    m_state = State::Browse;
    first();
    emit opened();
    // The handler runs after opened() has been emitted, with the cursor on the first row.
    if (m_afterOpen) m_afterOpen(*this);
}

void Query::close() {
    if (!active()) return;
    m_database->unregisterDataSet(*this);
    m_database = nullptr;
    m_state = State::Inactive;
    // Unposted edits are dropped, not posted.
    m_editBuffer.reset();
    m_fields.clear();
    m_result.reset();
    m_countedRows.reset();
    m_row = 0;
    m_bof = m_eof = true;
    emit closed();
}

void Query::execSql() {
    // Any cursor returned is discarded at once. The query's own state and rows are left as they
    // were.
    run(resolveDatabase());
}

QList<Field*> Query::fields() const {
    QList<Field*> list;
    for (const auto& field : m_fields)
        list.append(field.get());
    return list;
}

Field* Query::findField(const QString& name) const {
    for (const auto& field : m_fields)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) const {
    if (Field* field = findField(name)) return *field;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

void Query::requireActive() const {
    if (!active()) throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

template <typename Read> auto Query::reading(Read read) const {
    // With 100 rows read before and 200 after, rowsFetched(100, 199) is emitted. Rows that arrived
    // before an error are announced too.
    const int before = m_result->fetched();
    const auto announce = [&] {
        if (m_result->fetched() > before)
            emit const_cast<Query*>(this)->rowsFetched(before, m_result->fetched() - 1);
    };
    try {
        auto result = read(*m_result);
        announce();
        return result;
    } catch (const DatabaseError& e) {
        announce();
        throw e.withContext(describeStatement(m_sql, m_params));
    }
}

bool Query::reach(int row) const {
    if (!m_result) return false;
    // A row below the fetched count that is no longer held was let go by a forward-only query.
    if (row < m_result->fetched() && !m_result->holds(row)) throw DatabaseError(kMovingBack);
    return reading([row](ResultSet& result) { return result.reach(row); });
}

int Query::recordCount() const {
    if (!m_result) return 0;
    // Otherwise every row is read into the cache and the fetched count is the answer.
    if (!m_forwardOnly || m_result->complete()) {
        reading([](ResultSet& result) {
            result.readAll();
            return 0;
        });
        return m_result->fetched();
    }
    if (!m_countedRows) {
        try {
            std::unique_ptr<Cursor> again = m_database->connection().execute(m_sql.join(u'\n'), m_params);
            // The statement runs a second time and skipRest counts the rows. The count is kept
            // until close and is not recounted.
            m_countedRows = again ? int(again->skipRest()) : 0;
        } catch (const DatabaseError& e) {
            throw e.withContext(describeStatement(m_sql, m_params));
        }
    }
    return *m_countedRows;
}

int Query::fetchedCount() const {
    return m_result ? m_result->fetched() : 0;
}

bool Query::allFetched() const {
    return !m_result || m_result->complete();
}

void Query::fetchMore() {
    requireActive();
    reading([](ResultSet& result) { return result.fetchMore(); });
}

// Scrolling keeps pending edits, as leaving a row does in the host.
void Query::moveTo(int row) {
    // Leaving the row posts its edit, so the edit is kept rather than lost.
    if (m_state == State::Edit) post();
    m_row = row;
    // A forward-only query lets go of the rows passed, a window at a time.
    if (m_forwardOnly && row - ResultSet::kWindow >= 0 && m_result->holds(row - ResultSet::kWindow))
        m_result->dropBefore(row);
}

void Query::first() {
    requireActive();
    // Refused once row 0 has been let go.
    if (hasRows() && !m_result->holds(0)) throw DatabaseError(kMovingBack);
    moveTo(0);
    m_bof = true;
    m_eof = !hasRows();
}

void Query::last() {
    requireActive();
    if (m_forwardOnly) {
        // A forward-only last() walks row by row, letting windows go as it passes, instead of
        // counting by running the statement again.
        while (reach(m_row + 1))
            moveTo(m_row + 1);
    } else {
        // An empty result leaves the row at 0.
        moveTo(std::max(0, recordCount() - 1));
    }
    m_bof = !hasRows();
    m_eof = true;
}

void Query::next() {
    requireActive();
    // With no next row, the row stays and only eof is set.
    if (hasRows() && reach(m_row + 1)) {
        moveTo(m_row + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void Query::prior() {
    requireActive();
    if (m_row > 0) {
        if (!m_result->holds(m_row - 1)) throw DatabaseError(kMovingBack);
        moveTo(m_row - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

QVariant Query::cellAt(int row, int column) const {
    // A negative row or a row past the end reads as null.
    if (row < 0 || !reach(row)) return QVariant();
    return m_result->row(row)[column];
}

QVariant Query::currentCell(int column) const {
    // While editing, fields see the unposted values.
    if (m_editBuffer) return (*m_editBuffer)[column];
    if (!hasRows()) return QVariant();
    return m_result->row(m_row)[column];
}

void Query::setEditCell(int column, const QVariant& cell) {
    if (m_state != State::Edit) throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    (*m_editBuffer)[column] = cell;
}

void Query::edit() {
    requireActive();
    if (m_state == State::Edit) return;
    if (!hasRows()) throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // A copy, so cancel() leaves the fetched row untouched.
    m_editBuffer = m_result->row(m_row);
    m_state = State::Edit;
}

void Query::post() {
    if (m_state != State::Edit) return;
    // The change stays in the client's rows and only the views are told.
    m_result->replaceRow(m_row, *m_editBuffer);
    m_editBuffer.reset();
    m_state = State::Browse;
    emit rowChanged(m_row);
}

void Query::cancel() {
    if (m_state != State::Edit) return;
    // Discards the changes without a signal, since the rows never changed.
    m_editBuffer.reset();
    m_state = State::Browse;
}

} // namespace platform::db
