// erpsql as scripts use it: a fresh database, statements on the command line, text on stdout.
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

namespace {

// One run's exit code, with stdout and stderr decoded as UTF-8.
struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// Each test gets a fresh TempDir, and db() names script.db inside it. Runs either go through
// erpsql, which waits for the end, or through start and outcome, which lets a test signal or kill
// the process between the two.
class ErpsqlTest : public ::testing::Test {
protected:
    // The environment erpsql runs with: the settings from the environment unless a test changes them.
    QProcessEnvironment environment() const {
        // Starts from the system environment and overrides four variables. none.ini is a path this
        // fixture never writes, so the credentials come from the environment.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SETTINGS"), dir.file(QStringLiteral("none.ini")));
        env.insert(QStringLiteral("VANTO_USER_NAME"), QStringLiteral("SCRIPT"));
        env.insert(QStringLiteral("VANTO_PASSWORD"), QStringLiteral("script-pw"));
        env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QStringLiteral("SCRIPTROLE0123456789ABCDEFGHI"));
        return env;
    }
    // Only launches the tool, with no waiting, so a test can read its output or send it a signal
    // while it runs.
    void start(QProcess& process, const QStringList& arguments, const QProcessEnvironment& env) const {
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ERPSQL_PATH), arguments);
    }
    // Waits up to 60000 ms. The result of waitForFinished is ignored, so a run that outlasts the
    // wait shows up only in the exit code and output that follow.
    static Outcome outcome(QProcess& process) {
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    Outcome erpsql(const QStringList& arguments) const { return erpsql(arguments, environment()); }
    Outcome erpsql(const QStringList& arguments, const QProcessEnvironment& env) const {
        QProcess process;
        start(process, arguments, env);
        return outcome(process);
    }
    QString db() const { return dir.file(QStringLiteral("script.db")); }
    // Lists everything in db()'s folder, hidden and system entries included, sorted by name. A
    // before-and-after comparison therefore catches any file a run leaves behind, such as a
    // temporary file.
    QStringList entries() const {
        return QDir(QFileInfo(db()).absolutePath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

    TempDir dir;
};

// Returns an empty array when the file cannot be opened, for instance when it is missing or is a
// folder, so those compare equal to an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns from the helper only, so a test whose file could not be
// written carries on and fails later.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Worked output: 7/2 prints 3.5, not 3. The empty string '' prints as \N. The tab joined into
// 'a…b' prints escaped as a\tb. The date parameter d:31/12/2026 prints as 2026-12-31 00:00:00.
// Names come back upper-cased. A statement with no rows prints its header, UM, alone.
TEST_F(ErpsqlTest, PrintsRowsAsTabSeparatedTextInTheServersTerms) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome run = erpsql(
        {db(), QStringLiteral("--param"), QStringLiteral("quando=d:31/12/2026"), QStringLiteral("--param"),
         QStringLiteral("quanto=n:12.5"),
         QStringLiteral("select 7/2 metade, 10 inteiro, '' vazio, 'a'||chr_tab.t||'b' texto, :quando dia, "
                        ":quanto valor, to_date('01/02/2026 13:04:05', 'DD/MM/YYYY HH24:MI:SS') momento "
                        "from dual, (select '\t' t from dual) chr_tab"),
         QStringLiteral("select 1 um from dual where 1 = 0")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("METADE\tINTEIRO\tVAZIO\tTEXTO\tDIA\tVALOR\tMOMENTO\n"
                                      "3.5\t10\t\\N\ta\\tb\t2026-12-31 00:00:00\t12.5\t2026-02-01 13:04:05\n"
                                      "UM\n"));
}

// Whether rows come back is the prepared statement's to say: whatever comes before the first word.
TEST_F(ErpsqlTest, AStatementReturnsRowsWhateverComesBeforeItsFirstWord) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const struct {
        const char* what;
        QString statement;
        const char* out;
    } cases[] = {
        {"a block comment", QStringLiteral("/* c */ select 1 x from dual"), "X\n1\n"},
        {"a line comment", QStringLiteral("-- c\nselect 1 x from dual"), "X\n1\n"},
        {"a no-break space", QStringLiteral("\u00a0select 1 x from dual"), "X\n1\n"},
        {"an ideographic space", QStringLiteral("\u3000select 1 x from dual"), "X\n1\n"},
        {"line breaks and tabs", QStringLiteral("\n\t SELECT 1 x FROM dual"), "X\n1\n"},
        {"a subquery factoring clause", QStringLiteral("with t as (select 2 x from dual) select x from t"), "X\n2\n"},
        {"a comment that reads select before an update",
         QStringLiteral("/* select */ update vanto.clausula_in set numero = 1 where 1 = 0"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "--" ends the options: a statement may start like one.
        const Outcome run = erpsql({db(), QStringLiteral("--"), c.statement});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The update case expects no output at all: a statement that returns no rows prints not
        // even a header, whatever "select" its leading comment holds.
        EXPECT_EQ(run.out.toStdString(), c.out);
    }
}

// The exact stderr, one line, of a statement stopped by a time limit or by Ctrl+C.
const char* const kCancelledLine = "ORA-01013: user requested cancel of current operation\n";
// Statements that never end on their own.
const QString kEndlessCount = QStringLiteral(
    "with n (i) as (select 1 from dual union all select i + 1 from n) select count(*) n from n");
// Prints rows as they come, so output keeps growing until the statement is stopped.
const QString kEndlessRows =
    QStringLiteral("with n (i) as (select 1 from dual union all select i + 1 from n) select i from n");
// This one ends on its own, but only after counting 100000 × 100000 × 100000 = 10^15 rows, far
// beyond one second.
const QString kHugeCrossJoin = QStringLiteral(
    "with n (i) as (select 1 from dual union all select i + 1 from n where i < 100000)\n"
    "select count(*) n from n a, n b, n c");

TEST_F(ErpsqlTest, ATimeLimitCancelsAStatementThatRunsAwayWithTheServersError) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const struct {
        const char* what;
        QString statement;
        const char* outStart;
    } cases[] = {
        {"counting rows that never end", kEndlessCount, ""},
        {"printing rows that never end", kEndlessRows, "I\n1\n2\n3\n"},
        {"a three-way cross join", kHugeCrossJoin, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement before the runaway runs and prints. The cancel ends the run, so the one
        // after it never starts.
        const Outcome run = erpsql({db(), QStringLiteral("--timeout"), QStringLiteral("1"),
                                    QStringLiteral("select 1 x from dual"), c.statement, QStringLiteral("select 2 y from dual")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.toStdString(), kCancelledLine);
        // For the row-printing case, the rows that came out before the cancel are kept: I, 1, 2, 3
        // follow X and 1.
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("X\n1\n") + QString::fromLatin1(c.outStart)))
            << run.out.left(200).toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Y\n"))); // the run ends with the cancelled statement
    }
}

TEST_F(ErpsqlTest, ATimeLimitTakesWholeSecondsAndLeavesStatementsWithinItAlone) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome within = erpsql({db(), QStringLiteral("--timeout"), QStringLiteral("60"),
                                   QStringLiteral("select 1 x from dual"), QStringLiteral("select 2 y from dual")});
    EXPECT_EQ(within.exitCode, 0) << within.err.toStdString();
    EXPECT_EQ(within.out, QStringLiteral("X\n1\nY\n2\n"));
    // Zero, a negative, a fraction and a word are each refused as a bad command line, with exit 2
    // and nothing on stdout; the select never runs.
    for (const char* value : {"0", "-1", "1.5", "soon"}) {
        SCOPED_TRACE(value);
        const Outcome run =
            erpsql({db(), QStringLiteral("--timeout"), QString::fromLatin1(value), QStringLiteral("select 1 x from dual")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("erpsql: --timeout takes a whole number from 1 up\n")))
            << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
}

// Ctrl+C stops the statement, not only the process: the statement fails with the server's cancel
// error and erpsql ends as a program ended by Ctrl+C, having printed what it had.
TEST_F(ErpsqlTest, CtrlCCancelsTheRunningStatement) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const struct {
        const char* what;
        QStringList statements;
        const char* runningOnceOutHas; // then the statement that never ends is under way
        bool statementSeen;            // false: Ctrl+C may come just before the statement starts
    } cases[] = {
        {"while rows are printed", {kEndlessRows}, "I\n1\n", true},
        {"before a row comes", {QStringLiteral("select 1 x from dual"), kEndlessCount}, "X\n1\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess process;
        start(process, QStringList{db()} + c.statements, environment());
        QByteArray out;
        // Reads stdout until the marker appears. waitForReadyRead returns false after 60000 ms
        // with no data or when the process ends, and the ASSERT below then reports stderr.
        while (!out.contains(c.runningOnceOutHas) && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        ASSERT_TRUE(out.contains(c.runningOnceOutHas)) << process.readAllStandardError().toStdString();
        // Sends SIGINT as a terminal's Ctrl+C would; QProcess::terminate would send SIGTERM
        // instead.
        ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
        ASSERT_TRUE(process.waitForFinished(60000)) << "still running";
        out += process.readAllStandardOutput();
        const QString err = QString::fromUtf8(process.readAllStandardError());

        // NormalExit with 130, which is 128 plus SIGINT's 2, means the tool caught the signal and
        // exited itself. A process killed by the signal would show as CrashExit.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 130);
        // When Ctrl+C may land before the endless statement starts, an empty stderr is allowed,
        // but any text there must be the cancel line.
        if (c.statementSeen || !err.isEmpty()) {
            EXPECT_EQ(err.toStdString(), kCancelledLine);
        }
        EXPECT_TRUE(out.startsWith(c.runningOnceOutHas));
    }
}

// The text '2024-03-05 00:00:00' stays text: length 19, and || appends to it as written. The real
// date prints in the same form, and data - 1 moves it back one day, from 2024-03-05 10:20:30 to
// 2024-03-04 10:20:30.
TEST_F(ErpsqlTest, TextThatLooksLikeADatePrintsAsWrittenAndDatesInOneForm) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome run = erpsql(
        {db(),
         QStringLiteral("insert into vanto.clausula_in (chave, caracter, data) values (1, "
                        "'2024-03-05 00:00:00', to_date('05/03/2024 10:20:30', 'DD/MM/YYYY HH24:MI:SS'))"),
         QStringLiteral("select caracter, length(caracter) n, caracter || '!' junto, data, data - 1 antes, "
                        "'31/12/2026' literal from vanto.clausula_in")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("CARACTER\tN\tJUNTO\tDATA\tANTES\tLITERAL\n"
                                      "2024-03-05 00:00:00\t19\t2024-03-05 00:00:00!\t2024-03-05 10:20:30\t"
                                      "2024-03-04 10:20:30\t31/12/2026\n"));
}

TEST_F(ErpsqlTest, AFailingStatementPrintsTheServersErrorAndExitsNonZero) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome run =
        erpsql({db(), QStringLiteral("select 1 x from dual"), QStringLiteral("select * from nada")});
    EXPECT_NE(run.exitCode, 0);
    // Output is not withheld on failure: the first statement's header and row are already printed.
    EXPECT_EQ(run.out, QStringLiteral("X\n1\n")); // the statements before it ran
    EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-00942: table or view does not exist")))
        << run.err.toStdString();
}

TEST_F(ErpsqlTest, RefusesToCreateOverAnExistingDatabaseOrToOpenAMissingOne) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    // A second --init over the same file fails, and opening a file that is not there fails rather
    // than creating it.
    EXPECT_NE(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    EXPECT_NE(erpsql({dir.file(QStringLiteral("missing.db")), QStringLiteral("select 1 from dual")}).exitCode,
              0);
}

TEST_F(ErpsqlTest, CreatingOverAnythingThatIsThereFailsAndLeavesItAsItWas) {
    const struct {
        const char* what;
        const char* mode;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"a text file, --init", "--init", [](const QString& p) { writeFile(p, "keep me"); }},
        {"a text file, --demo", "--demo", [](const QString& p) { writeFile(p, "keep me"); }},
        {"an empty file, --demo", "--demo", [](const QString& p) { writeFile(p, ""); }},
        {"a folder, --init", "--init", [](const QString& p) { QDir().mkpath(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the last case made, a folder or a file; only one of the two calls finds
        // something to remove.
        QDir(db()).removeRecursively();
        QFile::remove(db());
        c.make(db());
        // A snapshot of the folder listing and of the bytes, which is empty for a folder, both to
        // be compared after the failed creation.
        const QStringList before = entries();
        const QByteArray data = contents(db());

        const Outcome run = erpsql({QString::fromLatin1(c.mode), db()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("ORA-27038: created file already exists: ") + db()))
            << run.err.toStdString();
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(contents(db()), data);
    }
}

TEST_F(ErpsqlTest, ACreationThatCannotFinishLeavesNoFile) {
    writeFile(dir.file(QStringLiteral("plain")), "a file, not a folder");
    const struct {
        const char* what;
        const char* file;
        const char* error;
    } cases[] = {
        {"the folder is missing", "missing/new.db", "ORA-27040: file create error, unable to create file: "},
        {"the folder is a file", "plain/new.db", "ORA-27040: file create error, unable to create file: "},
    };
    // Taken once, after "plain" is written: every case must leave the folder exactly so, with no
    // new.db and no missing/ folder made.
    const QStringList before = entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file(QString::fromLatin1(c.file));
        const Outcome run = erpsql({QStringLiteral("--demo"), path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QString::fromLatin1(c.error) + path)) << run.err.toStdString();
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(ErpsqlTest, AKilledCreationLeavesNoDatabaseAndTheNextOneSucceeds) {
    QProcess creator;
    // A large scale keeps the creation running long enough for the loop below to see its
    // script.db.tmp- file; if it ends first, the ASSERT after the loop says so.
    start(creator, {QStringLiteral("--demo"), db(), QStringLiteral("--scale"), QStringLiteral("40")}, environment());
    ASSERT_TRUE(creator.waitForStarted());
    // Wait until the creation is under way: its temporary file is there.
    while (creator.state() == QProcess::Running && entries().filter(QStringLiteral("script.db.tmp-")).isEmpty())
        QThread::msleep(5);
    ASSERT_EQ(creator.state(), QProcess::Running) << "the creation ended before it could be interrupted";
    // kill sends SIGKILL, so the tool gets no chance to tidy up. What must hold is that script.db
    // itself never appeared, and that a later --init is not blocked by what is left.
    creator.kill();
    creator.waitForFinished();

    EXPECT_FALSE(QFileInfo::exists(db()));
    const Outcome again = erpsql({QStringLiteral("--init"), db()});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(erpsql({db(), QStringLiteral("select dummy from dual")}).out, QStringLiteral("DUMMY\nX\n"));
}

TEST_F(ErpsqlTest, OfTwoCreatorsAtOnceOneWinsAndTheOtherLeavesItsDatabaseAlone) {
    QProcess first;
    QProcess second;
    start(first, {QStringLiteral("--demo"), db(), QStringLiteral("--scale"), QStringLiteral("2")}, environment());
    start(second, {QStringLiteral("--demo"), db(), QStringLiteral("--scale"), QStringLiteral("2")}, environment());
    // Both processes were started before either is waited on, so the two creations overlap.
    const Outcome a = outcome(first);
    const Outcome b = outcome(second);

    // Exactly one of the two exit codes is 0.
    EXPECT_EQ(QList<int>({a.exitCode, b.exitCode}).count(0), 1) << a.err.toStdString() << b.err.toStdString();
    const Outcome& loser = a.exitCode == 0 ? b : a;
    EXPECT_TRUE(loser.err.startsWith(QStringLiteral("ORA-27038: created file already exists: ") + db()))
        << loser.err.toStdString();
    // Only script.db is left: the loser left no temporary file and did not touch the winner's
    // database.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("script.db")});
    const Outcome count =
        erpsql({db(), QStringLiteral("select count(*) n from vanto_fin.titulo_receber where 1 = 1")});
    ASSERT_EQ(count.exitCode, 0) << count.err.toStdString();
    // A nonzero count shows the winner's demo rows survived the loser's attempt.
    EXPECT_NE(count.out, QStringLiteral("N\n0\n"));
}

TEST_F(ErpsqlTest, AFileThatIsNoServerDatabaseIsNamedForWhatItIs) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    const QByteArray database = contents(db());
    const struct {
        const char* file;
        QByteArray data;
        const char* reason;
    } cases[] = {
        {"empty.db", "", "the file holds no server schema"},
        {"notes.txt", "server_name=/srv/db\n", "the file is not a database"},
        {"half.db", database.left(database.size() / 2), "the database file is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.file(QString::fromLatin1(c.file));
        writeFile(path, c.data);
        const Outcome run = erpsql({path, QStringLiteral("select 1 x from dual")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.trimmed().toStdString(),
                  QStringLiteral("ORA-01157: cannot identify/lock data file %1: not a server database (%2)")
                      .arg(path, QString::fromLatin1(c.reason))
                      .toStdString());
        // A failed open changes nothing: an empty or foreign file is not turned into a database.
        EXPECT_EQ(contents(path), c.data);
    }
}

// A password with the characters an INI reader would take apart logs on from the settings file as
// it does from the environment.
TEST_F(ErpsqlTest, PasswordsFromTheSettingsFileWorkAsWritten) {
    // Leading and trailing blanks, a comma, a semicolon, a backslash and double quotes, all of
    // which must reach the logon unchanged.
    const QByteArray password = " a,b;c\\d \"e\" ";
    const QByteArray rolePassword = " role, x;\\y "; // the role statement quotes it: no double quotes
    const QString settings = dir.file(QStringLiteral("connection.ini"));
    writeFile(settings, "[connection]\nuser_name=FINANCEIRO\npassword=" + password + "\nrole_password=" + rolePassword +
                            "\n");
    // Owner-only permissions: with read for group or others the file is refused, as the next test
    // shows.
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcessEnvironment fromFile = QProcessEnvironment::systemEnvironment();
    // With these variables gone, the user, both passwords and the server name can come only from
    // the settings file.
    for (const char* name : {"VANTO_USER_NAME", "VANTO_PASSWORD", "VANTO_ROLE_PASSWORD", "VANTO_SERVER_NAME"})
        fromFile.remove(QString::fromLatin1(name));
    fromFile.insert(QStringLiteral("VANTO_SETTINGS"), settings);
    // The database is created under the settings file's credentials, and every case below logs on
    // against them.
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}, fromFile).exitCode, 0);

    // Same credentials as the file, now through the environment, with VANTO_SETTINGS pointed at a
    // file that does not exist.
    QProcessEnvironment fromEnvironment = fromFile;
    fromEnvironment.insert(QStringLiteral("VANTO_SETTINGS"), dir.file(QStringLiteral("none.ini")));
    fromEnvironment.insert(QStringLiteral("VANTO_USER_NAME"), QStringLiteral("FINANCEIRO"));
    fromEnvironment.insert(QStringLiteral("VANTO_PASSWORD"), QString::fromUtf8(password));
    fromEnvironment.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QString::fromUtf8(rolePassword));
    QProcessEnvironment wrongPassword = fromEnvironment;
    // The password trimmed to "a,b;c\\d \"e\"" must be refused, which shows the outer blanks were
    // kept as part of it.
    wrongPassword.insert(QStringLiteral("VANTO_PASSWORD"), QString::fromUtf8(password.trimmed()));
    const struct {
        const char* what;
        const QProcessEnvironment& env;
        const char* out;
        const char* err;
    } cases[] = {
        {"the settings file", fromFile, "N\n0\n", ""},
        {"the environment", fromEnvironment, "N\n0\n", ""},
        {"the password without its blanks", wrongPassword, "", "ORA-01017: invalid username/password; logon denied\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading a table needs the role, so this shows both passwords were taken.
        const Outcome run = erpsql({db(), QStringLiteral("select count(*) n from vanto_fis.empresa")}, c.env);
        EXPECT_EQ(run.out.toStdString(), c.out);
        EXPECT_EQ(run.err.toStdString(), c.err);
    }
    // The runs leave the settings file byte for byte as written.
    EXPECT_EQ(contents(settings), "[connection]\nuser_name=FINANCEIRO\npassword=" + password +
                                      "\nrole_password=" + rolePassword + "\n");
}

// A settings file whose passwords others can read is not used: the tool stops before it does
// anything, says how to mend the file, and leaves the file as it is.
TEST_F(ErpsqlTest, ASettingsFileWithPasswordsThatOthersCanReadIsRefused) {
    const QString settings = dir.file(QStringLiteral("connection.ini"));
    const QByteArray text =
        "[connection]\nuser_name=FINANCEIRO\npassword=aberta-1\nrole_password=ROLE0123456789\n";
    writeFile(settings, text);
    // 0644: the owner reads and writes, group and others read.
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"VANTO_USER_NAME", "VANTO_PASSWORD", "VANTO_ROLE_PASSWORD", "VANTO_SERVER_NAME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("VANTO_SETTINGS"), settings);

    const Outcome run = erpsql({QStringLiteral("--init"), db()}, env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(
        run.err.toStdString(),
        QStringLiteral("the settings file %1 holds passwords and other users can read it (permissions 0644); "
                       "it is not used until only its owner can read it: chmod 600 %1\n")
            .arg(settings)
            .toStdString());
    EXPECT_FALSE(QFileInfo::exists(db()));
    EXPECT_EQ(contents(settings), text);
    // Checks the mode bits with stat: they are still 0644, so the tool refused the file without
    // changing its permissions.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    // Mended as told, the same file serves.
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The same env and file, now 0600, are accepted, and this --init creates the database.
    const Outcome mended = erpsql({QStringLiteral("--init"), db()}, env);
    EXPECT_EQ(mended.exitCode, 0) << mended.err.toStdString();
}

TEST_F(ErpsqlTest, HostileParametersAndStatementsEndInAClearErrorAndChangeNothing) {
    ASSERT_EQ(erpsql({QStringLiteral("--init"), db()}).exitCode, 0);
    // Counted before and after the hostile cases; an equal count shows none of them changed the
    // table.
    const QString count = QStringLiteral("select count(*) n from vanto.mensagem_erro");
    const Outcome before = erpsql({db(), count});
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    struct Case {
        QStringList arguments;
        const char* error;
    };
    // inf, -inf, nan and 1e999 are refused when the n: parameter is parsed. 1e200 parses as a
    // number, yet the statement fails with the server's overflow error.
    const Case cases[] = {
        {{QStringLiteral("--param"), QStringLiteral("x=n:inf"), QStringLiteral("select :x from dual")},
         "'inf' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:-inf"), QStringLiteral("select :x from dual")},
         "'-inf' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:nan"), QStringLiteral("select :x from dual")},
         "'nan' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:1e999"), QStringLiteral("select :x from dual")},
         "'1e999' is not a number"},
        {{QStringLiteral("--param"), QStringLiteral("x=n:1e200"), QStringLiteral("select :x from dual")},
         "ORA-01426: numeric overflow"},
        {{QStringLiteral("select 1e999 from dual")}, "ORA-01426: numeric overflow"},
        {{QStringLiteral("select fts3_tokenizer('simple') from dual")},
         "ORA-00904: \"FTS3_TOKENIZER\": invalid identifier"},
        {{QStringLiteral("select * from sys_users")}, "ORA-01031: insufficient privileges"},
        {{QStringLiteral("delete vanto.mensagem_erro where 1 = 0 or exists (select 1 from sqlite_master)")},
         "ORA-01031: insufficient privileges"},
        {{QStringLiteral("drop table vanto.mensagem_erro")}, "ORA-01031: insufficient privileges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome run = erpsql(QStringList{db()} + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << run.err.toStdString();
    }
    // Compared as printed text: header and count are both unchanged.
    EXPECT_EQ(erpsql({db(), count}).out, before.out);
}

} // namespace
