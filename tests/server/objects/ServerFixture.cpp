/*
 * Implements the fixture. SetUp creates a server database in a temporary directory, opens a raw
 * SQLite connection to it and attaches a session. The plain helpers (exec, number, text, errorOf)
 * run SQL directly on that connection. rows and plan first pass server-dialect SQL through the
 * session's translate. Every statement a helper prepares is finalized before it returns, because
 * TearDown requires the connection to close without open statements.
 */
#include "ServerFixture.h"

#include "server/ServerError.h"
#include "server/Values.h"
#include "server/schema/Schema.h"

#include <QDateTime>

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes; stored and text are locals that die when their
// branch ends. Types other than null, date, string and Double go through toLongLong and bind as
// integers.
void bind(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
    } else if (value.typeId() == QMetaType::QDateTime) {
        const QByteArray stored = server::encodeDate(server::plainDateTime(value.toDateTime()));
        sqlite3_bind_blob(stmt, index, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(stmt, index, value.toDouble());
    } else {
        sqlite3_bind_int64(stmt, index, value.toLongLong());
    }
}

// Gives one column of the current row as text, in the format rows promises. A blob that decodes as
// a date prints as a date. Any other blob prints as "x" plus hex, so bytes 0x01 0xFF give "x01ff".
// The default branch covers SQLITE_TEXT.
QString cell(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        // Floats print through the server's own number formatting, not Qt's, so expected strings
        // match what a client would see.
        return server::numberToText(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        const QByteArrayView bytes(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column));
        if (const auto date = server::decodeDate(bytes)) return server::dateToText(*date);
        return QStringLiteral("x") + QString::fromLatin1(bytes.toByteArray().toHex());
    }
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
}

} // namespace

void ServerFixture::SetUp() {
    server::createDatabase(databasePath(),
                           {QStringLiteral("TESTER"), QStringLiteral("pw"), QStringLiteral("rolepw")});
    // An ASSERT here ends SetUp and skips the test body; TearDown still closes m_db if the open
    // set it.
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &m_db), SQLITE_OK);
    // attach returns a reference; the fixture keeps its address, so session() and the helpers all
    // act on this one session state.
    m_session = &server::Session::attach(m_db, QStringLiteral("TESTER"), QStringLiteral("pw"));
    m_session->state().roleEnabled = true;
    // Texts the tests pass for dates read in the order they print in: "2026-03-10 14:30:00".
    m_session->state().dateFormat = QStringLiteral("YYYY-MM-DD HH24:MI:SS");
}

// sqlite3_close refuses while any statement is unfinalized, so a helper or test that leaks one is
// reported here.
void ServerFixture::TearDown() {
    if (m_db) {
        EXPECT_EQ(sqlite3_close(m_db), SQLITE_OK) << "a statement was left open on the connection";
    }
}

// sqlite3_exec runs every statement in the text in order and stops at the first failure. The
// message is allocated only then, so it is freed only in that branch.
void ServerFixture::exec(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << message << "\n in: " << sql.toStdString();
        sqlite3_free(message);
    }
}

// Returns a statement already stepped onto its first row; the caller owns it and must finalize it.
// On a prepare error or an empty result it records a non-fatal failure, finalizes what exists and
// returns null.
sqlite3_stmt* ServerFixture::selectOneRow(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(m_db) << "\n in: " << sql.toStdString();
        return nullptr;
    }
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        ADD_FAILURE() << "no row: " << sqlite3_errmsg(m_db) << "\n in: " << sql.toStdString();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// Both a SQL NULL and a failed query give nullopt; the failure has already been recorded by
// selectOneRow.
std::optional<double> ServerFixture::number(const QString& sql) {
    sqlite3_stmt* stmt = selectOneRow(sql);
    if (!stmt) return std::nullopt;
    std::optional<double> result;
    if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) result = sqlite3_column_double(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

std::optional<QString> ServerFixture::text(const QString& sql) {
    sqlite3_stmt* stmt = selectOneRow(sql);
    if (!stmt) return std::nullopt;
    std::optional<QString> result;
    if (sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return result;
}

// Unlike exec, a failure here is the expected outcome and is returned, not reported. Success
// returns an empty string.
QString ServerFixture::errorOf(const QString& sql) {
    char* message = nullptr;
    QString error;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = QString::fromUtf8(message);
        sqlite3_free(message);
    }
    return error;
}

// An ASSERT inside a void helper returns only from the helper: a NULL/non-NULL mismatch skips the
// remaining cases, but the calling test goes on.
void ServerFixture::expectNumbers(std::initializer_list<NumberCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto actual = number(QString::fromUtf8(c.select));
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*actual, *c.expected);
        }
    }
}

// A ServerError thrown by translate is returned as its text instead of rows. Each translated
// statement is prepared, bound and stepped in turn, and all their rows go into one list. A prepare
// or step error returns the reworded engine message and drops the rows gathered so far.
QString ServerFixture::rows(const QString& serverSql, const Binds& binds) {
    QStringList statements;
    try {
        statements = m_session->translate(serverSql).statements;
    } catch (const server::ServerError& e) {
        return e.text();
    }
    QStringList result;
    for (const QString& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return server::toServerErrorText(QString::fromUtf8(sqlite3_errmsg(m_db)));
        for (const auto& [name, value] : binds) {
            // Bind names are upper-cased before lookup. A name the statement does not use gets
            // index 0 and is skipped, so one Binds list can serve several statements.
            const int index = sqlite3_bind_parameter_index(stmt, name.toUpper().toUtf8().constData());
            if (index > 0) bind(stmt, index, value);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                cells << cell(stmt, c);
            result << cells.join(u'|');
        }
        // Finalized before the error check, so an early return never leaves the statement open for
        // TearDown.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return server::toServerErrorText(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    return result.join(u';');
}

// Only the first translated statement is explained; value(0) yields an empty string when there is
// none. Column 3 of EXPLAIN QUERY PLAN holds each step's detail text. A ServerError from translate
// is not caught here.
QString ServerFixture::plan(const QString& serverSql) {
    const QStringList statements = m_session->translate(serverSql).statements;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "EXPLAIN QUERY PLAN " + statements.value(0).toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    QStringList steps;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return steps.join(u'\n');
}
