/*
 * Creates the server's objects on a PostgreSQL database and records a digest of the scripts that
 * built them, so that a later session can tell whether its own build installed them. installWith
 * checks the accounts and opens a dedicated admin connection. install then works inside one
 * transaction held under an advisory lock. A database already marked as installed is left alone,
 * or refused when its digest differs; otherwise Installer checks the collation, creates orafce,
 * runs the scripts in order, sets up the logins, and writes the marker and the digest before the
 * optional fill and the commit.
 */
#include "platform/db_postgres/PostgresInstaller.h"

#include "platform/db/DatabaseError.h"
#include "platform/db_postgres/PostgresErrors.h"
#include "platform/db_postgres/PostgresServerName.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace platform::db {

namespace {

// The installer's scripts, in the order they build on each other (resources of this library).
const char* const kScripts[] = {"dialect.sql", "schema.sql", "session.sql", "objects.sql"};
// Run after the logins and the role password are set, yet still part of the digest.
const char* const kAccessScript = "access.sql";
// Each name is passed, once the scripts have run, to install_empty_text_is_null.
const char* const kSchemas[] = {"VANTO",     "VANTO_FIS", "VANTO_GER",    "VANTO_FIN",
                                "VANTO_MAT", "VANTO_VEN", "vanto_private"};

// The plain overload: no catalog is read during installation.
QString errorOf(const QSqlError& error) {
    return toServerErrorText(error.nativeErrorCode(),
                             error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
}

QString script(const char* name) {
    // A name that is not among the library's resources throws, naming the script.
    QFile file(QStringLiteral(":/postgres/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("The installer's script %1 is missing").arg(QString::fromLatin1(name)));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString postgresObjectsDigest() {
    // Computed once per process from every script in install order, followed by the access script,
    // so any edit to any script changes the digest. If a script is missing the initializer throws,
    // and the next call tries again.
    static const QString digest = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* name : kScripts)
            hash.addData(script(name).toUtf8());
        hash.addData(script(kAccessScript).toUtf8());
        return QString::fromLatin1(hash.result().toHex());
    }();
    return digest;
}

QString postgresObjectsOfAnotherBuild() {
    return QStringLiteral("The server's objects on this database were installed by another build of the "
                          "program, whose statements differ: install them on a new database with this one "
                          "(erpsql --init)");
}

namespace {

class Installer {
public:
    explicit Installer(QSqlDatabase& db) : m_db(db) {}

    bool isInstalled() {
        QSqlQuery query = run(QStringLiteral("SELECT to_regclass('vanto_private.installation') IS NOT NULL"));
        return query.next() && query.value(0).toBool();
    }

    // Text compares and sorts by its bytes on the server: only a database whose collation is C does.
    void checkCollation() {
        // "C.UTF-8" and similar names pass by their prefix. When no row is read, the empty name is
        // refused and shows as empty in the message.
        QSqlQuery query =
            run(QStringLiteral("SELECT datcollate FROM pg_database WHERE datname = current_database()"));
        const QString collation = query.next() ? query.value(0).toString() : QString();
        if (collation != u"C" && collation != u"POSIX" && !collation.startsWith(QStringLiteral("C.")))
            throw DatabaseError(
                QStringLiteral("The database sorts text by the collation %1; the server compares text "
                               "by its bytes: create the database with the collation C "
                               "(createdb --locale=C.UTF-8, or --lc-collate=C)")
                    .arg(collation));
    }

    // Everything runs in the caller's transaction, so a throw at any step leaves nothing behind
    // once that transaction is rolled back. The collation is checked before any object is made.
    void install(const PostgresAccounts& accounts) {
        checkCollation();
        run(QStringLiteral("CREATE EXTENSION IF NOT EXISTS orafce"));
        for (const char* name : kScripts)
            runScript(script(name));
        for (const char* schema : kSchemas)
            run(QStringLiteral("SELECT vanto_dialect.install_empty_text_is_null(?)"),
                {QString::fromLatin1(schema)});
        run(QStringLiteral("SELECT vanto_private.create_login(?, ?)"), {accounts.user, accounts.password});
        run(QStringLiteral("SELECT vanto_private.set_role_password('VANTO_USER', ?)"),
            {accounts.rolePassword});
        runScript(script(kAccessScript));
        // Two statements in one exec. isInstalled looks for this table, so other sessions see it
        // only once the whole install commits.
        run(QStringLiteral("CREATE TABLE vanto_private.installation (version integer NOT NULL); "
                           "INSERT INTO vanto_private.installation (version) VALUES (1)"));
        // Every session reads it when it starts (PostgresDriver).
        run(QStringLiteral("CREATE FUNCTION vanto_dialect.installed_objects() RETURNS text LANGUAGE sql "
                           "IMMUTABLE AS $$ SELECT '%1'::text $$")
                .arg(postgresObjectsDigest()));
    }

    // The digest of the objects installed, empty for a build before digests were kept.
    QString installedDigest() {
        // A database without the digest function gives empty, which never equals this build's
        // digest, so install refuses it.
        QSqlQuery exists =
            run(QStringLiteral("SELECT to_regprocedure('vanto_dialect.installed_objects()') IS NOT NULL"));
        if (!exists.next() || !exists.value(0).toBool()) return {};
        QSqlQuery digest = run(QStringLiteral("SELECT vanto_dialect.installed_objects()"));
        return digest.next() ? digest.value(0).toString() : QString();
    }

    // Binds only when values are given; a plain exec also lets a script of several statements
    // through. A failure throws, so callers never check the result.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(m_db);
        const bool ok = values.isEmpty() ? query.exec(sql) : prepared(query, sql, values);
        if (!ok) throw DatabaseError(errorOf(query.lastError()));
        return query;
    }

    // A script of several statements: each one's result is read, so that the error of a later
    // statement is not lost behind the success of the first.
    void runScript(const QString& sql) {
        QSqlQuery query = run(sql);
        // Draining every result brings a later statement's error into lastError.
        while (query.nextResult())
            ;
        if (query.lastError().isValid()) throw DatabaseError(errorOf(query.lastError()));
    }

private:
    // Values are bound in order to the positional "?" marks.
    static bool prepared(QSqlQuery& query, const QString& sql, const QVariantList& values) {
        if (!query.prepare(sql)) return false;
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec();
    }

    // A reference: the Installer must not outlive the connection it was given.
    QSqlDatabase& m_db;
};

// The installer's own connection, removed when done (after every handle on it is gone).
class AdminConnection {
public:
    // The UUID gives each installer its own Qt connection name, so two in one process do not share
    // a connection. No password is set here.
    explicit AdminConnection(const PostgresServerName& name)
        : m_name(QStringLiteral("postgres-installer-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setDatabaseName(name.database);
        if (!name.host.isEmpty()) db.setHostName(name.host);
        if (name.port > 0) db.setPort(name.port);
        if (!name.user.isEmpty()) db.setUserName(name.user);
        db.setConnectOptions(QStringLiteral("application_name=vanto-installer"));
    }
    ~AdminConnection() {
        // Passing false looks the connection up without opening it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    AdminConnection(const AdminConnection&) = delete;
    AdminConnection& operator=(const AdminConnection&) = delete;

    // Not opened here; install opens it and throws in the server's wording if that fails.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

PostgresInstallResult install(QSqlDatabase db, const PostgresAccounts& accounts, const PostgresFill& fill) {
    if (!db.open()) throw DatabaseError(errorOf(db.lastError()));
    Installer installer(db);
    // One at a time: a second installer of the database waits here, then finds the objects made.
    installer.run(QStringLiteral("BEGIN"));
    // The lock is tied to the transaction and released by its COMMIT or ROLLBACK, so every path
    // out of the function frees it.
    installer.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('vanto-installer'))"));
    if (installer.isInstalled()) {
        // Compared while the lock is still held, so a concurrent installer cannot change the
        // objects in between.
        const bool ours = installer.installedDigest() == postgresObjectsDigest();
        // Rolled back before either the return or the throw, which frees the lock and ends the
        // transaction that only read.
        installer.run(QStringLiteral("ROLLBACK"));
        if (!ours) throw DatabaseError(postgresObjectsOfAnotherBuild());
        return PostgresInstallResult::AlreadyInstalled;
    }
    installer.install(accounts);
    // Runs on the same connection inside the transaction: its rows commit together with the
    // objects, or not at all.
    if (fill) fill(db);
    installer.run(QStringLiteral("COMMIT"));
    return PostgresInstallResult::Installed;
}

PostgresInstallResult installWith(const QString& adminServerName, const PostgresAccounts& accounts,
                                  const PostgresFill& fill) {
    // All three values are needed before any connection is made.
    if (accounts.user.isEmpty() || accounts.password.isEmpty() || accounts.rolePassword.isEmpty())
        throw DatabaseError(QStringLiteral("The user name, its password and the role password are needed"));
    const AdminConnection connection(PostgresServerName::parse(adminServerName));
    // A failure closes the connection with the transaction open: PostgreSQL rolls it back.
    return install(connection.database(), accounts, fill);
}

} // namespace

PostgresInstallResult installPostgresServer(const QString& adminServerName,
                                            const PostgresAccounts& accounts) {
    // Without a fill, finding the objects already there is a normal result.
    return installWith(adminServerName, accounts, {});
}

void installPostgresServer(const QString& adminServerName, const PostgresAccounts& accounts,
                           const PostgresFill& fill) {
    // With a fill, an installed database is refused: the rows go only into a database this call
    // has just filled with objects.
    if (installWith(adminServerName, accounts, fill) == PostgresInstallResult::AlreadyInstalled)
        throw DatabaseError(
            QStringLiteral("The database already has the server's objects: nothing was written "
                           "(the rows go into an empty database)"));
}

} // namespace platform::db
