/*
 * Checks the server database file that server::createDatabase writes, and how a session attaches
 * to it, by reading the file directly through SQLite rather than through a session. SchemaTest
 * builds one database per test and queries its catalog with column(). The CreateDatabase tests
 * pass an optional filler callback that runs on the unfinished file, then compare the final path,
 * the folder listing and file contents before and after. The AttachSession tests open other kinds
 * of file and compare the exact refusal text. The helpers entries, contents, writeFile, errorOf
 * and logsOn are shared by the free tests.
 */
#include "server/schema/Schema.h"
#include "server/ServerError.h"
#include "server/Session.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Shared logon for most tests; only the user and password are read back here, through
// Session::attach and checkUserPassword.
const server::Credentials kCredentials{QStringLiteral("TESTER"), QStringLiteral("pw"),
                                       QStringLiteral("rolepw")};

// Reads the schema straight from the file, under no session, to see what createDatabase wrote.
class SchemaTest : public ::testing::Test {
protected:
    // Each test gets its own fresh file in m_dir, so no test sees another test's rows.
    void SetUp() override {
        server::createDatabase(m_dir.file(QStringLiteral("s.db")), kCredentials);
        // Opened with the default read-write-create flags, so if createDatabase wrote nothing an
        // empty database appears instead; the column-type test's non-empty check then fails rather
        // than passing with nothing to loop over.
        ASSERT_EQ(sqlite3_open(m_dir.file(QStringLiteral("s.db")).toUtf8().constData(), &m_db), SQLITE_OK);
    }
    // sqlite3_close accepts a null handle, so this also runs after a failed open.
    void TearDown() override { sqlite3_close(m_db); }

    // Returns the first column of every row as text, in the order the engine gives them. A failed
    // prepare is reported with EXPECT, not ASSERT, because GoogleTest's ASSERT macros only compile
    // in functions returning void.
    QStringList column(const QString& sql) {
        QStringList values;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sql.toStdString();
        // An SQL NULL gives a null text pointer, which arrives here as a null QString.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    TempDir m_dir;
    sqlite3* m_db = nullptr;
};

TEST_F(SchemaTest, EveryColumnHasADeclaredTypeTheCatalogUnderstands) {
    // Anchored at both ends, so "VARCHAR2(20)" matches while a bare "VARCHAR2", "INTEGER" or an
    // empty declared type fails.
    static const QRegularExpression known(QStringLiteral("^(NUMBER|DATE|BLOB|VARCHAR2\\(\\d+\\))$"));
    // Underscore is a LIKE wildcard, so both must be escaped: unescaped, '%__%' would match any
    // name of two or more characters; escaped, it matches names holding a double underscore such
    // as VANTO_FIN__SALDO_CONTA or VANTO__DUAL, but not DUAL.
    const QStringList tables =
        column("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE '\\'");
    // Without this, a pattern matching nothing would let the loop pass vacuously.
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        for (const QString& type : column("SELECT type FROM pragma_table_info('" + table + "')")) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_TRUE(known.match(type).hasMatch()) << type.toStdString();
        }
    }
}

// Only presence is checked: a table may carry more columns than listed, while a missing table
// yields an empty list and fails every name listed for it.
TEST_F(SchemaTest, TablesCarryTheColumnsTheReportStatementsName) {
    const struct {
        const char* table;
        const char* columns;
    } expected[] = {
        {"VANTO_FIS__EMPRESA", "CODIGO_EMPRESA RAZAO_SOCIAL LOGOTIPO"},
        {"VANTO_FIS__CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL CONTA DESCRICAO"},
        {"VANTO_FIN__TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER SEQUENCIAL_ESPECIE_TITULO ORIGEM DATA_BAIXA "
                                      "CODIGO_EMPRESA_LOCAL DATA_EMISSAO CODIGO_EMPRESA CODIGO_EMPENHO"},
        {"VANTO_FIN__TITULO_PAGAR",
         "SEQUENCIAL_TITULO_PAGAR ORIGEM DATA_BAIXA CODIGO_EMPRESA_LOCAL DATA_EMISSAO "
         "CODIGO_EMPRESA"},
        {"VANTO_FIN__ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"},
        {"VANTO_FIN__CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR CODIGO_EMPENHO"},
        {"VANTO_FIN__CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE NUMERO_CONTA DIGITO NOME ATIVA INCIDE_FLUXO "
                                      "CODIGO_EMPRESA"},
        {"VANTO_FIN__SALDO_CONTA", "SEQUENCIAL_CONTA_CORRENTE DATA VALOR_DEBITO VALOR_CREDITO"},
        {"VANTO_GER__EMPENHO", "CODIGO_EMPENHO CODIGO_GRUPO_EMPENHO CODIGO_CONTA_CONTABIL"},
        {"VANTO_GER__GRUPO_EMPENHO", "CODIGO_GRUPO_EMPENHO TIPO"},
        {"VANTO_MAT__MATERIAL", "CODIGO_MATERIAL CODIGO_GRUPO CODIGO_FAMILIA APLICACAO_DIRETA"},
        {"VANTO_MAT__FAMILIA", "CODIGO_FAMILIA"},
        {"VANTO_MAT__GRUPO", "CODIGO_GRUPO CODIGO_FAMILIA"},
        {"VANTO_MAT__ALMOXARIFADO", "CODIGO_ALMOXARIFADO NOME ATIVO CODIGO_EMPRESA"},
        {"VANTO_MAT__ESTOQUE", "CODIGO_ALMOXARIFADO CODIGO_MATERIAL"},
        {"VANTO_VEN__PRODUTO", "CODIGO_MATERIAL"},
    };
    for (const auto& t : expected) {
        SCOPED_TRACE(t.table);
        const QStringList present =
            column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t.table));
        // Names are split on single spaces, so adjacent string literals must keep the space at
        // their join, as "DATA_BAIXA " followed by "CODIGO_EMPRESA_LOCAL" does.
        for (const QString& name : QString::fromLatin1(t.columns).split(u' '))
            EXPECT_TRUE(present.contains(name)) << name.toStdString();
    }
}

TEST_F(SchemaTest, DualTablesHoldExactlyOneRow) {
    // Comparing the whole list also pins the row count: two rows would read {"X", "X"} and fail.
    EXPECT_EQ(column("SELECT DUMMY FROM DUAL"), QStringList{"X"});
    EXPECT_EQ(column("SELECT DUMMY FROM VANTO__DUAL"), QStringList{"X"});
}

// What a folder holds, hidden files included: a leftover temporary file would show here.
QStringList entries(const TempDir& dir) {
    // The folder is found from the path of a file "x" that need not exist. Hidden and System make
    // dotfiles and links that point nowhere count too, and sorting by name lets two listings
    // compare equal.
    return QDir(QFileInfo(dir.file(QStringLiteral("x"))).absolutePath())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A missing file, a folder or a dangling link all read as empty, the same as an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT here only returns from writeFile; the calling test carries on with the failure
// recorded.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Returns the ServerError's text, or an empty string when the action finishes; any other exception
// passes through to the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const server::ServerError& e) {
        return e.text();
    }
    return QString();
}

// Logs on to a finished database the way a session does, and says whether the user got in.
bool logsOn(const QString& path, const server::Credentials& credentials) {
    // Opened read-only, so checking a logon cannot change the file. verifyServerDatabase runs
    // before the password check, so a file that is not a server database yields false, as does any
    // other ServerError.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool ok = false;
    try {
        server::verifyServerDatabase(db);
        ok = server::checkUserPassword(db, credentials.user, credentials.password);
    } catch (const server::ServerError&) {
    }
    sqlite3_close(db);
    return ok;
}

// Each case puts something at the target path before createDatabase runs; "a link to nowhere"
// points at the path "elsewhere", which that case never writes.
TEST(CreateDatabase, RefusesANameThatIsTakenAndLeavesWhatIsThereUntouched) {
    const struct {
        const char* what;
        std::function<void(const QString& path, const QString& elsewhere)> make;
    } cases[] = {
        {"a file with data", [](const QString& p, const QString&) { writeFile(p, "keep me"); }},
        {"an empty file", [](const QString& p, const QString&) { writeFile(p, ""); }},
        {"a folder", [](const QString& p, const QString&) { QDir().mkpath(p); }},
        {"a link to a file",
         [](const QString& p, const QString& e) {
             writeFile(e, "kept elsewhere");
             // QFile::link(target, link) makes path p a symbolic link to e.
             QFile::link(e, p);
         }},
        {"a link to nowhere", [](const QString& p, const QString& e) { QFile::link(e, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps one case's files out of the next case's listing.
        TempDir dir;
        const QString path = dir.file(QStringLiteral("taken.db"));
        const QString elsewhere = dir.file(QStringLiteral("elsewhere"));
        c.make(path, elsewhere);
        // Taken before the call: an unchanged listing means no temporary file was left, and
        // unchanged bytes mean nothing was written through the path.
        const QStringList before = entries(dir);
        const QByteArray data = contents(path);

        // Only the start is fixed, the error code and the path; anything after the path is free.
        EXPECT_TRUE(errorOf([&] {
                        server::createDatabase(path, kCredentials);
                    }).startsWith(QStringLiteral("ORA-27038: created file already exists: ") + path));
        EXPECT_EQ(entries(dir), before);
        EXPECT_EQ(contents(path), data);
        // For "a link to a file" the bytes read through the link are "kept elsewhere" and the
        // target must still exist; in every other case data differs, so "elsewhere" must not
        // exist, which for the dangling link means nothing was created through it.
        EXPECT_EQ(QFileInfo::exists(elsewhere), data == "kept elsewhere"); // a dangling link stays dangling
    }
}

TEST(CreateDatabase, AFailureHalfWayLeavesNoFileBehind) {
    // A filler that makes the engine itself fail for lack of space and converts the engine's
    // message with toServerErrorText; the expected text in its case pins which server error that
    // message becomes.
    const auto fullDisk = [](const QString& unfinished) {
        // The engine's own full-disk failure: the file may not grow past what it holds now.
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(unfinished).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // With the file capped at its present size, a blob of 1,000,000 bytes cannot fit, so the
        // insert below fails.
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
        const int rc =
            sqlite3_exec(db, "CREATE TABLE FILLER (X BLOB); INSERT INTO FILLER VALUES (zeroblob(1000000))",
                         nullptr, nullptr, nullptr);
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        if (rc != SQLITE_OK) throw server::ServerError(server::toServerErrorText(message));
    };
    // A filler written as {} is empty; the two folder cases fail on creating the file itself.
    const struct {
        const char* what;
        const char* file; // relative to the test's folder
        server::DatabaseFiller fill;
        const char* expectedError;
    } cases[] = {
        {"the filler fails", "a.db",
         [](const QString&) { throw server::ServerError(QStringLiteral("ORA-20001: no demo today")); },
         "ORA-20001: no demo today"},
        {"the disk fills up", "a.db", fullDisk, "ORA-27072: File I/O error: the disk is full"},
        {"the filler leaves the file unusable", "a.db",
         [](const QString& unfinished) {
             // Overwrites the unfinished file with plain text before failing, so the cleanup has
             // to remove a file that is no longer a database.
             QFile file(unfinished);
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write("not a database any more");
             throw server::ServerError(QStringLiteral("ORA-20002: broke it"));
         },
         "ORA-20002: broke it"},
        {"the folder does not exist",
         "missing/a.db",
         {},
         "ORA-27040: file create error, unable to create file"},
        {"the folder is a file", "plain/a.db", {}, "ORA-27040: file create error, unable to create file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Written in every case so that "plain/a.db" has a file, not a folder, as its parent; it
        // is part of the listing taken next and must survive unchanged.
        writeFile(dir.file(QStringLiteral("plain")), "a file, not a folder");
        const QStringList before = entries(dir);
        const QString path = dir.file(QString::fromLatin1(c.file));

        // The filler is createDatabase's third argument and receives the path of the unfinished
        // file.
        const QString error = errorOf([&] { server::createDatabase(path, kCredentials, c.fill); });
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.expectedError))) << error.toStdString();
        // Neither the final file nor any temporary one may remain, whichever step failed.
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(entries(dir), before);
        EXPECT_EQ(contents(dir.file(QStringLiteral("plain"))), QByteArray("a file, not a folder"));
    }
}

TEST(CreateDatabase, ASecondCreatorAtTheSamePathLosesAndTheWinnersDatabaseStays) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("shared.db"));
    const server::Credentials winner{QStringLiteral("WINNER"), QStringLiteral("w-pw"),
                                     QStringLiteral("w-role")};
    // The other creator starts after this one and finishes while this one is still filling.
    const QString error = errorOf([&] {
        // The first call's filler runs a complete second createDatabase at the same path, so the
        // second creator finishes while the first is still filling; the first must then refuse
        // with ORA-27038 rather than replace the file.
        server::createDatabase(path, kCredentials,
                               [&](const QString&) { server::createDatabase(path, winner); });
    });
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-27038: created file already exists: ") + path))
        << error.toStdString();
    // Only the winner's credentials work, so the file on disk is the second creator's database.
    EXPECT_TRUE(logsOn(path, winner));
    EXPECT_FALSE(logsOn(path, kCredentials));
    // The single entry also shows the loser's unfinished file was removed.
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("shared.db")});
}

TEST(CreateDatabase, TheFinishedDatabaseHoldsWhatTheFillerAddedAndOnlyItsOwnerMayReadIt) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("new.db"));
    // Under umask 022 a plainly created file comes out 0644; expecting 0600 shows createDatabase
    // sets the owner-only mode itself rather than relying on the umask.
    const mode_t previous = ::umask(022);
    server::createDatabase(path, kCredentials, [](const QString& unfinished) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(unfinished).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Written into the unfinished file; finding the row later at the final path shows the
        // filler's writes are carried into the finished database.
        sqlite3_exec(db, "INSERT INTO VANTO__USUARIO_EMPRESA VALUES ('TESTER', 42)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    });
    ::umask(previous);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 0777 drops the file-type bits and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(logsOn(path, kCredentials));
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODIGO_EMPRESA FROM VANTO__USUARIO_EMPRESA", -1, &stmt, nullptr);
    // ASSERT so that a missing row stops the test before a column of no row is read.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 42);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // No temporary file remains beside the finished one.
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("new.db")});
}

// Files that are not server databases are named and refused for what they are, never taken for a
// wrong password, and left as they were.
TEST(AttachSession, AFileThatIsNoServerDatabaseSaysSo) {
    TempDir dir;
    const QString good = dir.file(QStringLiteral("good.db"));
    // A real server database whose bytes serve to build the cut-short copies below.
    server::createDatabase(good, kCredentials);
    const QByteArray database = contents(good);

    // A valid SQLite file holding a NOTES table and none of the server's tables.
    const auto sqliteFileOfAnotherKind = [](const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE NOTES (TEXT VARCHAR2(10)); INSERT INTO NOTES VALUES ('hi')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    };
    // The two cut copies differ: half the database keeps its header but loses pages, while 50
    // bytes is shorter than SQLite's 100-byte file header; both must be reported as damaged,
    // whereas text and repeated bytes read as no database at all.
    const struct {
        const char* what;
        std::function<void(const QString& path)> make;
        const char* expected; // the error, after "ORA-01157: cannot identify/lock data file PATH: "
    } cases[] = {
        {"an empty file", [](const QString& p) { writeFile(p, ""); },
         "not a server database (the file holds no server schema)"},
        {"a text file", [](const QString& p) { writeFile(p, "server_name=/tmp/x.db\npassword=secret\n"); },
         "not a server database (the file is not a database)"},
        {"a database cut short", [&](const QString& p) { writeFile(p, database.left(database.size() / 2)); },
         "not a server database (the database file is damaged)"},
        {"a database cut inside its header", [&](const QString& p) { writeFile(p, database.left(50)); },
         "not a server database (the database file is damaged)"},
        {"a file of random bytes", [](const QString& p) { writeFile(p, QByteArray(8192, '\xA5')); },
         "not a server database (the file is not a database)"},
        {"a database of another program", sqliteFileOfAnotherKind,
         "not a server database (the file holds no server schema)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a file named from its description, spaces turned to underscores ("an
        // empty file" becomes an_empty_file), so cases sharing the folder do not overwrite each
        // other.
        const QString path = dir.file(QString::fromLatin1(c.what).replace(u' ', u'_'));
        c.make(path);
        const QByteArray before = contents(path);

        sqlite3* db = nullptr;
        // Opened read-write without the create flag, so the file must already exist; the engine
        // reads the file lazily, so a bad file is found by attach, not here.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const QString error =
            errorOf([&] { server::Session::attach(db, kCredentials.user, kCredentials.password); });
        // A refused attach must leave no session bound to the handle.
        EXPECT_EQ(server::Session::of(db), nullptr);
        sqlite3_close(db);
        // Compared as std::string so a mismatch prints both full texts.
        EXPECT_EQ(error.toStdString(),
                  (QStringLiteral("ORA-01157: cannot identify/lock data file %1: ").arg(path) +
                   QString::fromLatin1(c.expected))
                      .toStdString());
        // Attaching must not write to the file: an empty file, for one, must not gain a schema.
        EXPECT_EQ(contents(path), before);
    }
}

TEST(AttachSession, AServerDatabaseStillTellsAWrongPasswordFromARightOne) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("s.db"));
    server::createDatabase(path, kCredentials);
    // The user name matches in any case ("tester" logs on) while the password does not ("PW" is
    // refused), and an unknown user gets the same text as a wrong password.
    const struct {
        const char* user;
        const char* password;
        const char* expectedError; // empty: logged on
    } cases[] = {
        {"TESTER", "pw", ""},
        {"tester", "pw", ""},
        {"TESTER", "PW", "ORA-01017: invalid username/password; logon denied"},
        {"NOBODY", "pw", "ORA-01017: invalid username/password; logon denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        sqlite3* db = nullptr;
        // A fresh connection per case, so a session attached in one case cannot carry into the
        // next.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(errorOf([&] {
                      server::Session::attach(db, QString::fromLatin1(c.user),
                                              QString::fromLatin1(c.password));
                  }),
                  QString::fromLatin1(c.expectedError));
        sqlite3_close(db);
    }
}

} // namespace
