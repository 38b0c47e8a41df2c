/*
 * Checks how engine failures and file errors are reworded into the server's error texts. Some
 * engine messages come from real statements run on a bare in-memory SQLite connection. Others are
 * fed in as plain text, and file errors are built from a base message, a path and an errno. Each
 * table-driven test wraps its row in SCOPED_TRACE, so a failing expectation names the input that
 * produced it.
 */
#include "server/ServerError.h"

#include <QString>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The engine's message for a statement, on a bare connection: no server function stands in for the
// engine's own.
QString engineError(const char* sql) {
    // Each call gets a fresh in-memory database, so cases cannot see tables created by earlier
    // cases.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // DUAL with one row lets the DUAL cases get past name lookup and fail where intended: on the
    // unknown column, or on the clashing CREATE TABLE.
    sqlite3_exec(db, "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X')", nullptr, nullptr,
                 nullptr);
    char* message = nullptr;
    QString error;
    // Only a failing exec fills message. A statement that succeeds leaves error empty, and the
    // test rejects that before comparing.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) error = QString::fromUtf8(message);
    // sqlite3_free accepts the null left by a successful statement, so no check is needed.
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

// The engine's own messages, from real statements, reach the user in the server's wording.
TEST(ServerErrorText, EngineFailuresAreWordedAsTheServerWordsThem) {
    // Each sql may hold several statements; exec stops at the first one that fails, whose message
    // is the one mapped.
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT * FROM NADA", "ORA-00942: table or view does not exist"},
        {"SELECT NADA FROM DUAL", "ORA-00904: \"NADA\": invalid identifier"},
        {"CREATE TABLE DUAL (X NUMBER)", "ORA-00955: name is already used by an existing object"},
        {"CREATE TABLE T (X NUMBER CONSTRAINT CK_POSITIVO CHECK (X > 0)); INSERT INTO T VALUES (-1)",
         "ORA-02290: check constraint (CK_POSITIVO) violated"},
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY); INSERT INTO T VALUES ('x')",
         "ORA-00932: inconsistent datatypes"},
        {"SELECT 1 FROM DUAL WHERE 1 IN (SELECT 1, 2)", "ORA-00913: too many values"},
        {"SELECT count(count(1)) FROM DUAL", "ORA-00934: group function is not allowed here"},
        {"SELECT abs(-9223372036854775807 - 1)", "ORA-01426: numeric overflow"},
        {"SELECT 'unterminated FROM DUAL", "ORA-00911: invalid character"},
        {"SELECT zeroblob(2000000000)", "ORA-01489: result of string concatenation is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString engine = engineError(c.sql);
        // Stops this test if a statement unexpectedly succeeds, so an empty text is never compared
        // against a server error.
        ASSERT_FALSE(engine.isEmpty());
        // The raw engine message is streamed after the comparison so a mismatch shows what the
        // engine actually said.
        EXPECT_EQ(server::toServerErrorText(engine).toStdString(), c.expected) << engine.toStdString();
    }
}

// Failures of the storage get codes that say what happened; only what nobody foresaw is internal.
TEST(ServerErrorText, StorageFailuresSayWhatHappenedAndOnlyTheUnforeseenIsInternal) {
    // These failures are given as message text, not produced by statements. Text that already
    // carries a server code passes through unchanged. Anything unrecognised is trimmed and wrapped
    // as an internal error: "  something nobody foresaw  " becomes "...arguments: [something
    // nobody foresaw]".
    const struct {
        const char* engine;
        const char* expected;
    } cases[] = {
        {"database or disk is full", "ORA-27072: File I/O error: the disk is full (no space left on device)"},
        {"file is not a database", "ORA-01157: cannot identify/lock data file: the file is not a database"},
        {"database disk image is malformed", "ORA-01578: data block corrupted: the database file is damaged"},
        {"unable to open database file", "ORA-27041: unable to open file"},
        {"disk I/O error", "ORA-27072: File I/O error"},
        {"database is locked",
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {"database table is locked",
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {"interrupted", "ORA-01013: user requested cancel of current operation"},
        {"out of memory", "ORA-04030: out of process memory"},
        {"ORA-20001: Saldo insuficiente.", "ORA-20001: Saldo insuficiente."},
        {"  something nobody foresaw  ",
         "ORA-00600: internal error code, arguments: [something nobody foresaw]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_EQ(server::toServerErrorText(QString::fromUtf8(c.engine)).toStdString(), c.expected);
    }
}

// ENOSPC and EDQUOT both swap the base message for the disk-full wording and end with the path.
// Other errno values keep the base message and append the path and the system's description in
// parentheses.
TEST(ServerErrorText, AFileErrorNamesTheFileAndAFullDiskSaysSo) {
    const QString path = QStringLiteral("/data/vanto.db");
    const struct {
        int systemError;
        const char* expected;
    } cases[] = {
        {ENOSPC, "ORA-27072: File I/O error: the disk is full (no space left on device): /data/vanto.db"},
        {EDQUOT, "ORA-27072: File I/O error: the disk is full (no space left on device): /data/vanto.db"},
        {ENOENT,
         "ORA-27040: file create error, unable to create file: /data/vanto.db (No such file or directory)"},
        {EACCES, "ORA-27040: file create error, unable to create file: /data/vanto.db (Permission denied)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemError);
        EXPECT_EQ(
            server::fileErrorText("ORA-27040: file create error, unable to create file", path, c.systemError)
                .toStdString(),
            c.expected);
    }
}

} // namespace
