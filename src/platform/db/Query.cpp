#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterScanner.h"
#include "platform/db/StatementContext.h"

namespace platform::db {

Query::Query(QObject* parent) : QObject(parent) {}

Query::~Query() {
    close();
}

void Query::setSql(const QStringList& lines) {
    close();
    m_sql = lines;
    // Lines are joined with line breaks: a "--" comment ends with its line.
    m_params.rebuild(parameterNames(m_sql.join(u'\n')));
}

Database& Query::resolveDatabase() const {
    Database* database = Database::find(m_alias);
    if (!database) throw DatabaseError(QStringLiteral("Unknown database: %1").arg(m_alias));
    if (!database->connected()) database->open();
    return *database;
}

ResultSet Query::run(Database& database) {
    try {
        return database.connection().execute(m_sql.join(u'\n'), m_params);
    } catch (const DatabaseError& e) {
        throw e.withContext(describeStatement(m_sql, m_params));
    }
}

void Query::open() {
    if (active()) return;
    Database& database = resolveDatabase();
    ResultSet result = run(database);
    if (!result.hasColumns())
        throw DatabaseError(QStringLiteral("Error creating cursor handle"),
                            describeStatement(m_sql, m_params));
    openOn(database, std::move(result));
}

bool Query::execute() {
    close();
    Database& database = resolveDatabase();
    ResultSet result = run(database);
    if (!result.hasColumns()) return false;
    openOn(database, std::move(result));
    return true;
}

void Query::openOn(Database& database, ResultSet result) {
    m_result = std::move(result);
    for (int c = 0; c < m_result.columnNames.size(); ++c)
        m_fields.push_back(
            std::make_unique<Field>(*this, c, m_result.columnNames[c], m_result.columnTypes[c]));
    m_database = &database;
    database.registerDataSet(*this);
    m_state = State::Browse;
    first();
    emit opened();
    if (m_afterOpen) m_afterOpen(*this);
}

void Query::close() {
    if (!active()) return;
    m_database->unregisterDataSet(*this);
    m_database = nullptr;
    m_state = State::Inactive;
    m_editBuffer.reset();
    m_fields.clear();
    m_result = ResultSet();
    m_row = 0;
    m_bof = m_eof = true;
    emit closed();
}

void Query::execSql() {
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

// Scrolling keeps pending edits, as leaving a row does in the host.
void Query::moveTo(int row) {
    if (m_state == State::Edit) post();
    m_row = row;
}

void Query::first() {
    requireActive();
    moveTo(0);
    m_bof = true;
    m_eof = recordCount() == 0;
}

void Query::last() {
    requireActive();
    moveTo(std::max(0, recordCount() - 1));
    m_bof = recordCount() == 0;
    m_eof = true;
}

void Query::next() {
    requireActive();
    if (m_row + 1 < recordCount()) {
        moveTo(m_row + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void Query::prior() {
    requireActive();
    if (m_row > 0) {
        moveTo(m_row - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

QVariant Query::cellAt(int row, int column) const {
    if (row < 0 || row >= recordCount()) return QVariant();
    return m_result.rows[row][column];
}

QVariant Query::currentCell(int column) const {
    if (m_editBuffer) return (*m_editBuffer)[column];
    return cellAt(m_row, column);
}

void Query::setEditCell(int column, const QVariant& cell) {
    if (m_state != State::Edit) throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    (*m_editBuffer)[column] = cell;
}

void Query::edit() {
    requireActive();
    if (m_state == State::Edit) return;
    if (recordCount() == 0)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_editBuffer = m_result.rows[m_row];
    m_state = State::Edit;
}

void Query::post() {
    if (m_state != State::Edit) return;
    m_result.rows[m_row] = *m_editBuffer;
    m_editBuffer.reset();
    m_state = State::Browse;
    emit rowChanged(m_row);
}

void Query::cancel() {
    if (m_state != State::Edit) return;
    m_editBuffer.reset();
    m_state = State::Browse;
}

} // namespace platform::db
