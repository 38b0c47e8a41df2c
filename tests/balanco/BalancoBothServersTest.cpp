// The same demo ledger (same seed and scale) on the embedded server and on PostgreSQL: balanco
// writes byte-identical CSV files on both, and eight runs at once on one database each write what
// they write alone.
#include "support/PostgresTestDatabase.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Ten minutes in milliseconds (600000 ms = 600 s), the limit each child process gets to finish,
// whether it builds a demo ledger or writes a report.
constexpr int kWaitMs = 600000;

// An absent or unreadable file reads as empty bytes, so the comparisons below fail on content
// instead of throwing.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the demo ledger once per suite, in an embedded database file and, when a PostgreSQL
// server is configured, in a fresh PostgreSQL database, then runs erpsql and balanco against both
// through child processes.
class BalancoBothServersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempDir;
        // Id128 gives 32 hex digits without braces or dashes; the first eight, upper-cased, make a
        // name such as "FINANCEIRO_3F9A0C12", new for each run of the suite.
        userName =
            QStringLiteral("FINANCEIRO_") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        // One seed and one scale for both databases, so both hold the same ledger and the tests
        // can compare their outputs byte for byte.
        const QStringList demo{QStringLiteral("--seed"), QStringLiteral("4711"), QStringLiteral("--scale"),
                               QStringLiteral("1")};
        run(QStringLiteral(ERPSQL_PATH), QStringList{QStringLiteral("--demo"), file()} + demo);
        // With no PostgreSQL server, postgres stays null and only the embedded ledger exists;
        // SetUp skips every test that needs the other one.
        if (!PostgresTestDatabase::server().isEmpty()) {
            postgres = new PostgresTestDatabase;
            run(QStringLiteral(ERPSQL_PATH),
                QStringList{QStringLiteral("--demo"), postgres->adminServerName()} + demo);
        }
        // A failed ASSERT inside run() returns only from run, so the suite keeps going;
        // HasFatalFailure records that, and ready hands it to each test's SetUp.
        ready = !::testing::Test::HasFatalFailure();
    }
    // The PostgreSQL database goes before the folder; both pointers are reset so the next suite
    // starts from null.
    static void TearDownTestSuite() {
        delete postgres;
        postgres = nullptr;
        delete folder;
        folder = nullptr;
    }
    // The base tests always compare against PostgreSQL; the parameterized subclass overrides this
    // so that its embedded instance runs without a server.
    virtual bool needsPostgres() const { return true; }
    // Skipping comes first, so a machine without PostgreSQL reports these tests as skipped, not as
    // failed because of ready.
    void SetUp() override {
        if (needsPostgres() && PostgresTestDatabase::server().isEmpty())
            GTEST_SKIP() << PostgresTestDatabase::skipReason();
        ASSERT_TRUE(ready) << "the demo databases were not made";
    }

    // Every child process gets the same environment: a settings path inside the suite's folder
    // plus the suite's login and passwords.
    static QProcessEnvironment environment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SETTINGS"), folder->file(QStringLiteral("none.ini")));
        // A login is the PostgreSQL cluster's, shared by every test's database: one of its own.
        env.insert(QStringLiteral("VANTO_USER_NAME"), userName);
        env.insert(QStringLiteral("VANTO_PASSWORD"), QStringLiteral("both-servers-pw"));
        env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QStringLiteral("BOTHSERVERSROLE0123456789ABC"));
        return env;
    }
    // The embedded ledger's file; expectSameFiles tells it apart from the PostgreSQL name by
    // comparing against this path.
    static QString file() { return folder->file(QStringLiteral("demo.db")); }

    // Runs a program to its successful end; its standard output in output when given.
    static void run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        // waitForFinished is false both on timeout and when the program could not start; either
        // way the message names the program.
        ASSERT_TRUE(process.waitForFinished(kWaitMs)) << program.toStdString();
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        // A non-zero exit shows the arguments and the whole standard error, so a failed demo build
        // or report can be read from the test log.
        ASSERT_EQ(process.exitCode(), 0) << arguments.join(u' ').toStdString() << '\n'
                                         << process.readAllStandardError().toStdString();
        // Standard output is read only after the process has ended, so it holds everything the
        // program printed.
        if (output) *output = process.readAllStandardOutput();
    }

    // Runs balanco on both databases with the same report arguments; checks that each writes the
    // three CSV files and that they are the same bytes.
    static void expectSameFiles(const QString& name, const QStringList& report) {
        // written[0] is the embedded run's folder and written[1] the PostgreSQL run's, in the
        // order of the loop below.
        QStringList written;
        for (const QString& database : {file(), postgres->serverName()}) {
            // For name "november" the folders are "november-file" and "november-postgres", side by
            // side in the suite folder.
            const QString out = folder->file(
                name + (database == file() ? QStringLiteral("-file") : QStringLiteral("-postgres")));
            QDir().mkpath(out);
            run(QStringLiteral(BALANCO_PATH), QStringList{QStringLiteral("--db"), database} + report +
                                                  QStringList{QStringLiteral("--csv"), out});
            written << out;
        }
        for (const char* csv : {"relatorio.csv", "estoque.csv", "passivo.csv"}) {
            const QByteArray onFile = contents(QDir(written[0]).filePath(QString::fromLatin1(csv)));
            const QByteArray onPostgres = contents(QDir(written[1]).filePath(QString::fromLatin1(csv)));
            // More than one newline means a header and at least one row; an empty or header-only
            // file fails here even if both servers agree.
            EXPECT_GT(onFile.count('\n'), 1) << csv << " has no rows";
            // Compared as std::string so a mismatch prints readable text, not raw bytes.
            EXPECT_EQ(onPostgres.toStdString(), onFile.toStdString()) << csv;
        }
    }

    static TempDir* folder;
    static PostgresTestDatabase* postgres;
    static bool ready;
    static QString userName;
};

QString BalancoBothServersTest::userName;

// False until SetUpTestSuite reaches its end.
bool BalancoBothServersTest::ready = false;
// Eight reports of different companies, local companies and warehouse lists.
const QList<QStringList> kEightReports{
    {"--empresa", "1", "--almoxarifado", "1"},
    {"--empresa", "1", "--almoxarifado", "2"},
    {"--empresa", "1", "--almoxarifado", "1", "--almoxarifado", "2"},
    {"--empresa", "1", "--empresa-local", "4", "--almoxarifado", "2"},
    {"--empresa", "2", "--almoxarifado", "3"},
    {"--empresa", "2", "--almoxarifado", "3", "--almoxarifado", "4"},
    {"--empresa", "2", "--empresa-local", "6", "--almoxarifado", "4"},
    {"--empresa", "1", "--empresa-local", "5", "--almoxarifado", "1", "--almoxarifado", "2"},
};

// The period and base date shared by the eight concurrent reports; the base date is the last day
// of the period.
QStringList period() {
    return {"--inicio", "01/06/2026", "--fim", "30/11/2026", "--base", "30/11/2026"};
}

// The three CSV files of a run, one after the other.
QByteArray csvFiles(const QString& folder) {
    // Each file's name comes before its bytes, so a difference in the comparison shows which file
    // it is in; an absent file adds only its name.
    QByteArray all;
    for (const char* csv : {"relatorio.csv", "estoque.csv", "passivo.csv"})
        all += QByteArray(csv) + '\n' + contents(QDir(folder).filePath(QString::fromLatin1(csv)));
    return all;
}

// Suite-wide state, null between suites.
TempDir* BalancoBothServersTest::folder = nullptr;
PostgresTestDatabase* BalancoBothServersTest::postgres = nullptr;

TEST_F(BalancoBothServersTest, TheReadmeSampleRunWritesTheSameFiles) {
    expectSameFiles(QStringLiteral("november"),
                    {"--empresa", "1", "--inicio", "01/11/2026", "--fim", "30/11/2026", "--base",
                     "30/11/2026", "--almoxarifado", "1", "--almoxarifado", "2"});
}

TEST_F(BalancoBothServersTest, AWholeYearOverEveryWarehouseWritesTheSameFiles) {
    expectSameFiles(QStringLiteral("year"),
                    {"--empresa", "1", "--inicio", "01/12/2025", "--fim", "30/11/2026", "--base",
                     "30/11/2026", "--almoxarifado", "1", "--almoxarifado", "2", "--almoxarifado", "3",
                     "--almoxarifado", "4", "--almoxarifado", "5"});
}

// A logo's length is its bytes on either server, not the characters its bytes would make as text.
TEST_F(BalancoBothServersTest, ALogoIsCountedInBytes) {
    // An empty slot is appended before each run so printed.back() is the buffer that run fills.
    QList<QByteArray> printed;
    for (const QString& database : {file(), postgres->serverName()}) {
        printed << QByteArray();
        run(QStringLiteral(ERPSQL_PATH),
            {database, "select codigo_empresa, length(logotipo) tamanho from vanto_fis.empresa order by 1"},
            &printed.back());
    }
    // "\n1\t" is the start of company 1's row in erpsql's tab-separated output, right after the
    // header line.
    EXPECT_TRUE(printed[0].contains("\n1\t")) << printed[0].toStdString();
    EXPECT_EQ(printed[1].toStdString(), printed[0].toStdString());
}

// A column the statement leaves unnamed is named after its expression as written, blanks left out,
// on either server.
TEST_F(BalancoBothServersTest, UnnamedColumnsAreNamedAlike) {
    // The expressions mix spacing, a function call, a window function, quoted literals,
    // arithmetic, a quoted alias and a package call, so every naming rule is exercised on one row.
    const char* statement =
        "select codigo_empresa, e.uf, nvl( cidade , 'x' ), count(*) over (), 'a''b', 2 * 3, "
        "sysdate - sysdate, \"E\".razao_social nome, vanto.pkg_vanto.get_empresa "
        "from vanto_fis.empresa e where codigo_empresa = 1";
    QList<QByteArray> printed;
    for (const QString& database : {file(), postgres->serverName()}) {
        printed << QByteArray();
        run(QStringLiteral(ERPSQL_PATH), {database, statement}, &printed.back());
    }
    // Only the header line is checked against the expected names; the next check compares the
    // whole output between servers.
    EXPECT_EQ(printed[0].left(printed[0].indexOf('\n')).toStdString(),
              "CODIGO_EMPRESA\tUF\tNVL(CIDADE,'x')\tCOUNT(*)OVER()\t'a''b'\t2*3\tSYSDATE-SYSDATE\tNOME\t"
              "VANTO.PKG_VANTO.GET_EMPRESA");
    EXPECT_EQ(printed[1].toStdString(), printed[0].toStdString());
}

// The parameter picks the database: false runs on the embedded file, true on PostgreSQL.
class BalancoManyUsersTest : public BalancoBothServersTest, public ::testing::WithParamInterface<bool> {
protected:
    bool needsPostgres() const override { return GetParam(); }
    // Each instance works on one database only.
    QString database() const { return GetParam() ? postgres->serverName() : file(); }
};

// Each report runs first alone, in turn, then all eight start together on the same database, each
// into its own folder; each concurrent run must write the bytes it wrote alone.
TEST_P(BalancoManyUsersTest, EightRunsAtOnceEachWriteWhatTheyWriteAlone) {
    const QString tag = GetParam() ? QStringLiteral("postgres") : QStringLiteral("file");
    const auto arguments = [&](int i, const QString& out) {
        return QStringList{QStringLiteral("--db"), database()} + kEightReports[i] + period() +
               QStringList{QStringLiteral("--csv"), out};
    };
    // alone[i] holds the three CSV files of report i run by itself.
    QList<QByteArray> alone;
    for (int i = 0; i < kEightReports.size(); ++i) {
        const QString out = folder->file(QStringLiteral("alone-%1-%2").arg(tag).arg(i));
        QDir().mkpath(out);
        run(QStringLiteral(BALANCO_PATH), arguments(i, out));
        alone << csvFiles(out);
    }
    // unique_ptr keeps each QProcess at a fixed address while the vector grows; all eight are
    // started before any is waited on.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kEightReports.size(); ++i) {
        const QString out = folder->file(QStringLiteral("together-%1-%2").arg(tag).arg(i));
        QDir().mkpath(out);
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessEnvironment(environment());
        runs.back()->start(QStringLiteral(BALANCO_PATH), arguments(i, out));
    }
    // Waiting in order is enough: waitForFinished returns at once for a run that has already
    // ended.
    for (int i = 0; i < kEightReports.size(); ++i) {
        QProcess& process = *runs[std::size_t(i)];
        ASSERT_TRUE(process.waitForFinished(kWaitMs)) << "run " << i << " did not end";
        EXPECT_EQ(process.exitCode(), 0)
            << "run " << i << ": " << process.readAllStandardError().toStdString();
        // The folder name is rebuilt from tag and i exactly as when the run was started.
        EXPECT_EQ(csvFiles(folder->file(QStringLiteral("together-%1-%2").arg(tag).arg(i))).toStdString(),
                  alone[i].toStdString())
            << "run " << i;
    }
    // The reports differ from each other: each run read its own company and warehouses.
    EXPECT_NE(alone[0], alone[4]);
    EXPECT_NE(alone[0], alone[1]);
}

// Names the instances Embedded and Postgres instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(BothServers, BalancoManyUsersTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Postgres" : "Embedded";
                         });

} // namespace
