#include "platform/db/Connection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterScanner.h"
#include "platform/db/Params.h"

#include <QSqlQuery>
#include <QUuid>

namespace platform::db {

namespace {

// Whether a statement of the server's dialect is a block ("BEGIN ...; END;"), its first word after
// blanks and comments.
bool isBlock(const QString& sql) {
    qsizetype i = 0;
    const qsizetype size = sql.size();
    for (;;) {
        while (i < size && sql[i].isSpace())
            ++i;
        if (sql.mid(i, 2) == u"--") {
            while (i < size && sql[i] != u'\n')
                ++i;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? size : end + 2;
        } else {
            break;
        }
    }
    const bool begin = sql.mid(i, 5).compare(QStringLiteral("BEGIN"), Qt::CaseInsensitive) == 0;
    const QChar after = i + 5 < size ? sql[i + 5] : QChar(u' ');
    return begin && !after.isLetterOrNumber() && after != u'_' && after != u'$' && after != u'#';
}

} // namespace

Connection::Connection(std::unique_ptr<Driver> driver, const ConnectionSettings& settings)
    : m_name(QStringLiteral("platform-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_driver(std::move(driver)) {
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_driver->qtDriverName(), m_name);
        m_driver->open(db, settings);
        m_driver->watchCancel(db, m_cancel);
    } catch (...) {
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Cursor> Connection::execute(const QString& serverSql, const Params& params) {
    m_cancel.statementStarts();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const QStringList statements = m_driver->translate(db, serverSql);
    std::unique_ptr<QSqlQuery> query;
    // A block gives no rows: what an engine answers for its procedure calls is no row of the user's,
    // and is let go before the block's next statement.
    const bool block = isBlock(serverSql);
    if (statements.size() < 2) {
        if (statements.isEmpty()) return nullptr;
        auto rows = run(db, statements.front(), params, query);
        return block ? nullptr : std::move(rows);
    }
    m_driver->beginBlock(db);
    try {
        for (const QString& statement : statements) {
            m_driver->beforeBlockStatement(db);
            run(db, statement, params, query);
        }
    } catch (...) {
        // The failed statement is let go once the block is rolled back: an engine may free it on the
        // server, which it cannot while the block's transaction has failed.
        m_driver->endBlock(db, false);
        query.reset();
        throw;
    }
    m_driver->endBlock(db, true);
    return nullptr;
}

std::unique_ptr<Cursor> Connection::run(const QSqlDatabase& db, const QString& statement,
                                        const Params& params, std::unique_ptr<QSqlQuery>& query) {
    query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    // Each occurrence becomes a positional mark, so every engine binds a name everywhere it appears.
    QString positional = statement;
    const auto occurrences = scanParameters(statement);
    for (auto it = occurrences.crbegin(); it != occurrences.crend(); ++it) {
        const Param* param = params.find(it->name);
        positional.replace(it->start, it->length,
                           param && param->isBound() ? m_driver->bindMark(param->value())
                                                     : QStringLiteral("?"));
    }
    if (!query->prepare(positional)) fail(*query);
    bind(*query, statement, params);
    if (!m_driver->execute(*query, m_cancel)) fail(*query);
    // The prepared statement says whether rows come back, whatever the text starts with.
    if (!query->isSelect()) return nullptr;
    return std::make_unique<Cursor>(std::move(query), *m_driver, m_cancel);
}

void Connection::fail(const QSqlQuery& query) {
    m_cancel.clear(); // the failure ends what a cancel aimed at
    throw DatabaseError(m_driver->errorText(query.lastError()));
}

void Connection::bind(QSqlQuery& query, const QString& statement, const Params& params) const {
    for (const auto& occurrence : scanParameters(statement)) {
        const Param* param = params.find(occurrence.name);
        if (!param) throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(occurrence.name));
        if (!param->isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(param->name()));
        query.addBindValue(m_driver->toBindValue(param->value()));
    }
}

} // namespace platform::db
