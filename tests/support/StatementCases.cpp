/*
 * Sets up each statement test on the chosen server, runs dialect statements through a Query on the
 * kAlias connection and flattens what comes back to text. SetUp makes the database (a PostgreSQL
 * test database with the server's objects installed, or a fresh embedded server file), opens the
 * connection and enables the business role. Every helper goes through rows(), and matches()
 * decides whether a result agrees with a case. TearDown undoes SetUp in reverse.
 */
#include "StatementCases.h"

#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db_embedded/EmbeddedServerRegistration.h"
#include "platform/db_postgres/PostgresInstaller.h"
#include "platform/db_postgres/PostgresRegistration.h"
#include "server/Values.h"
#include "server/schema/Schema.h"

#include <QRegularExpression>
#include <QStringList>

using platform::DateTime;
using platform::Variant;
using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::FieldType;
using platform::db::Query;

namespace {

// The same user, password and role password go to the server's creation, to the connection
// parameters and to SET ROLE, so all three uses must stay in step.
constexpr const char* kUser = "casos";
constexpr const char* kPassword = "pw-Casos-3";
constexpr const char* kRolePassword = "ROAL8KUXRX7IJMMRZBF";

// Numbers use the server's own number formatting and dates are kept to the second. Blobs become
// 'x' and then lowercase hex, so bytes 01 AB give "x01ab"; anything else is its string.
QString cell(const platform::db::Field& field) {
    if (field.isNull()) return QStringLiteral("NULL");
    switch (field.dataType()) {
    case FieldType::Float:
    case FieldType::Integer:
        return server::numberToText(field.asFloat());
    case FieldType::DateTime:
        return DateTime::toQDateTime(field.asDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FieldType::Blob:
        return QStringLiteral("x") + QString::fromLatin1(field.asBytes().toHex());
    default:
        return field.asString();
    }
}

} // namespace

void StatementCasesTest::SetUp() {
    platform::db::registerEmbeddedServerDriver();
    platform::db::registerPostgresDriver();
    QString server;
    if (onPostgres()) {
        // GTEST_SKIP only leaves SetUp, and TearDown still runs, which is why TearDown checks
        // m_database before closing it.
        if (PostgresTestDatabase::server().isEmpty()) GTEST_SKIP() << PostgresTestDatabase::skipReason();
        m_postgres = std::make_unique<PostgresTestDatabase>();
        platform::db::installPostgresServer(m_postgres->adminServerName(), {kUser, kPassword, kRolePassword});
        server = m_postgres->serverName();
    } else {
        server = m_dir.file(QStringLiteral("server.db"));
        server::createDatabase(server, {kUser, kPassword, kRolePassword});
    }
    m_database = std::make_unique<Database>();
    m_database->setDatabaseName(QString::fromLatin1(kAlias));
    m_database->setDriverName(QStringLiteral("ORACLE"));
    m_database->setParams({QStringLiteral("SERVER NAME=") + server, QStringLiteral("USER NAME=") + kUser,
                           QStringLiteral("PASSWORD=") + kPassword});
    m_database->open();
    // rows() gives an empty string on success and the error text otherwise, so a failed SET ROLE
    // shows its reason in the assertion.
    ASSERT_EQ(rows(QStringLiteral("SET ROLE VANTO_USER IDENTIFIED BY \"%1\"").arg(kRolePassword)), QString());
}

void StatementCasesTest::TearDown() {
    // The session is closed before m_postgres goes, since dropping the test database ends every
    // session on it; the drivers are unregistered only after everything using them is gone.
    if (m_database) m_database->close();
    m_database.reset();
    m_postgres.reset();
    platform::db::unregisterPostgresDriver();
    platform::db::unregisterEmbeddedServerDriver();
}

QString StatementCasesTest::rows(const QString& sql, const Binds& binds) {
    try {
        Query query;
        query.setDatabaseName(QString::fromLatin1(kAlias));
        query.setSql(sql);
        for (const auto& [name, value] : binds)
            query.paramByName(name.startsWith(u':') ? name.mid(1) : name).setValue(value);
        // Blocks and SET ROLE are run as the application runs them, for no rows: the servers carry
        // them out with statements of their own, whose results are no rows of the user's.
        static const QRegularExpression blanks(QStringLiteral("[\\s;]+"));
        // Only the first word decides: "begin null; end;" splits on blanks and semicolons to
        // BEGIN, and "set role ..." to SET, while SELECT never equals SET.
        const QString first = sql.trimmed().split(blanks).value(0).toUpper();
        if (first == u"BEGIN" || first == u"SET") {
            query.execSql();
            return QString();
        }
        if (!query.execute()) return QString();
        QStringList result;
        for (; !query.eof(); query.next()) {
            QStringList cells;
            for (const platform::db::Field* field : query.fields())
                cells << cell(*field);
            result << cells.join(u'|');
        }
        // Cells are joined by '|' and rows by ';', so rows (1, NULL) and (2, x) give "1|NULL;2|x",
        // and no rows give the empty string.
        return result.join(u';');
    } catch (const DatabaseError& e) {
        // An error becomes the result instead of failing the test, so a case can expect an error's
        // text.
        return e.text();
    }
}

void StatementCasesTest::expectRows(std::initializer_list<StatementCase> cases) {
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.postgresGap && onPostgres()) continue;
        const QString actual = rows(QString::fromUtf8(c.sql));
        EXPECT_TRUE(matches(actual, QString::fromUtf8(c.rows)))
            << "  actual: " << actual.toStdString() << "\nexpected: " << c.rows;
    }
}

void StatementCasesTest::expectValues(std::initializer_list<ValueCase> cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.expression);
        if (c.postgresGap && onPostgres()) continue;
        const QString actual =
            rows(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
        EXPECT_TRUE(matches(actual, QString::fromUtf8(c.value)))
            << "  actual: " << actual.toStdString() << "\nexpected: " << c.value;
    }
}

bool StatementCasesTest::matches(const QString& actual, const QString& expected) {
    // An expectation of exactly ORA- and five digits matches that text alone or that code followed
    // by a colon: "ORA-01722" accepts "ORA-01722: invalid number" but not "ORA-017220". Any other
    // expectation must be equal.
    static const QRegularExpression bareCode(QStringLiteral("^ORA-\\d{5}$"));
    if (bareCode.match(expected).hasMatch())
        return actual == expected || actual.startsWith(expected + QStringLiteral(":"));
    return actual == expected;
}

void StatementCasesTest::run(std::initializer_list<const char*> statements) {
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        ASSERT_EQ(rows(QString::fromUtf8(sql)), QString());
    }
}

void StatementCasesTest::useNlsParameters() {
    run({"BEGIN VANTO.SET_NLS_PARAMETERS; END;"});
}

Variant StatementCasesTest::date(const QDateTime& dateTime) {
    return Variant::date(DateTime::fromQDateTime(dateTime));
}
