// balanco as a scheduled job runs it: on a demo database, through the report form, writing whole
// files or none.
#include "support/ScopedUmask.h"
#include "support/TempDir.h"
#include "support/WorkbookReadBack.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// What one run of balanco left: its exit code and its standard output and error as UTF-8.
struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// An absent or unreadable file reads as empty, which the checks below treat as "not the old
// contents".
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERTs return only from writeFile; the caller's test goes on but is already marked failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// lstat reports a link itself, not its target; 07777 keeps the permission bits with setuid, setgid
// and sticky, so a 0100644 mode gives 0644, and a missing path gives 0.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The file type bits alone, for example S_IFLNK for a symbolic link, since lstat does not follow
// it; 0 when the path is missing.
mode_t typeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Hidden entries are listed so leftover dot-prefixed temporary files show up, and System ones so
// fifos and sockets do too; sorted by name, without "." and "..".
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// A file system of its own, a few pages big, mounted over a folder of the test: a disk that is
// about to fill up. Mounting needs a privilege that not every machine gives; mounted() tells.
class TinyFileSystem {
public:
    // The folder is created first because mount needs an existing mount point; kib sets the tmpfs
    // size in kilobytes, so 16 gives a 16 KiB disk.
    TinyFileSystem(const QString& folder, int kib) : m_folder(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                            options.constData()) == 0;
        // errno is read right after the failed mount, before anything else can change it; its text
        // becomes the skip message.
        m_error = m_mounted ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    }
    // A lazy detach unmounts even if a file there is still open.
    ~TinyFileSystem() {
        if (m_mounted) ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder twice.
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_error;
};

// Sets a file's modification time an hour back, as a file of an earlier run has it.
void makeOld(const QString& path) {
    // Both the access and the modification time are set to the current time minus 3600 seconds,
    // with zero nanoseconds.
    const timespec hourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    // AT_FDCWD resolves a relative path against the working directory; flags 0 follows a symbolic
    // link.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A CSV file of balanco's as rows of fields (RFC 4180: quoted fields, doubled quotes, CR LF), the
// header first.
QList<QStringList> readCsv(const QByteArray& bytes) {
    // Splits by a small state machine; fields are collected as bytes and decoded as UTF-8 only
    // when complete, so a multi-byte character is never cut.
    QList<QStringList> rows;
    QStringList row;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Inside quotes a doubled quote adds one quote and skips the second, a single quote ends
        // the quoting, and commas and line breaks are field text: "b""c" reads as b"c.
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << QString::fromUtf8(field);
            field.clear();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            row << QString::fromUtf8(field);
            field.clear();
            rows << row;
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// The rows of a CSV file as column name -> field.
QList<QMap<QString, QString>> records(const QString& path) {
    // Row 0 is the header; a shorter row simply lacks the missing columns, extra fields are
    // dropped, and with two equal column names the later field wins, as QMap::insert replaces.
    const QList<QStringList> rows = readCsv(contents(path));
    QList<QMap<QString, QString>> result;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QMap<QString, QString> record;
        for (qsizetype c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
            record.insert(rows[0][c], rows[r][c]);
        result << record;
    }
    return result;
}

// One demo database is made per suite and shared by every test; each test gets its own TempDir
// out, so outputs never mix between tests.
class BalancoTest : public ::testing::Test {
protected:
    // Making the demo gets 300000 ms, five minutes.
    static void SetUpTestSuite() {
        shared = new TempDir;
        QProcess erpsql;
        erpsql.setProcessEnvironment(environment());
        erpsql.start(QStringLiteral(ERPSQL_PATH), {QStringLiteral("--demo"), database()});
        ASSERT_TRUE(erpsql.waitForFinished(300000));
        ASSERT_EQ(erpsql.exitCode(), 0) << erpsql.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    static QProcessEnvironment environment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SETTINGS"), shared->file(QStringLiteral("none.ini")));
        env.insert(QStringLiteral("VANTO_USER_NAME"), QStringLiteral("FINANCEIRO"));
        env.insert(QStringLiteral("VANTO_PASSWORD"), QStringLiteral("balanco-pw"));
        env.insert(QStringLiteral("VANTO_ROLE_PASSWORD"), QStringLiteral("BALANCOROLE0123456789ABCDEFGH"));
        return env;
    }
    static QString database() { return shared->file(QStringLiteral("demo.db")); }

    // The November 2026 report of company 1 over warehouses 1 and 2, plus the arguments given.
    static QStringList november(const QStringList& more) {
        // Each warehouse takes its own --almoxarifado; the extra arguments come last, and the
        // refusal tests rely on a repeated option like --empresa taking the later value.
        return QStringList{"--db",           database(), "--empresa",      "1",      "--inicio",
                           "01/11/2026",     "--fim",    "30/11/2026",     "--base", "30/11/2026",
                           "--almoxarifado", "1",        "--almoxarifado", "2"} +
               more;
    }
    // EXPECT, not ASSERT, so a run that times out still returns an Outcome and the caller's checks
    // report what it saw.
    static Outcome balanco(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(BALANCO_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QStringList outputEntries() const {
        // out.file with an empty name is the test's own output folder; hidden entries are listed
        // so a leftover temporary file counts as output.
        return QDir(out.file(QString()))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // The value balanco printed for a total.
    static QString printed(const QString& out, const QString& name) {
        const auto match =
            QRegularExpression(QStringLiteral("^%1 (\\S+)$").arg(name), QRegularExpression::MultilineOption)
                .match(out);
        return match.captured(1);
    }

    static inline TempDir* shared = nullptr;
    TempDir out;
};

TEST_F(BalancoTest, HelpPrintsTheUsage) {
    const Outcome outcome = balanco({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    // The usage goes to standard output with exit code 0 when asked for.
    EXPECT_TRUE(outcome.out.startsWith("usage: balanco --db FILE")) << outcome.out.toStdString();
}

// A command line that cannot be parsed exits with 2, its message plus the usage on standard error,
// before anything is created, not even the csv folder.
TEST_F(BalancoTest, ABadCommandLineIsRefusedWithTheUsageAndWritesNothing) {
    const QString csv = out.file(QStringLiteral("csv"));
    const struct {
        const char* what;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"no such day",
         {"--db", database(), "--empresa", "1", "--inicio", "31/02/2026", "--fim", "30/11/2026", "--base",
          "30/11/2026", "--almoxarifado", "1", "--csv", csv},
         "--inicio: '31/02/2026' is not a date DD/MM/YYYY"},
        {"ISO date",
         {"--db", database(), "--empresa", "1", "--inicio", "01/11/2026", "--fim", "2026-11-30", "--base",
          "30/11/2026", "--almoxarifado", "1", "--csv", csv},
         "--fim: '2026-11-30' is not a date DD/MM/YYYY"},
        {"non-integer warehouse", november({"--almoxarifado", "1.5", "--csv", csv}),
         "--almoxarifado: '1.5' is not an integer"},
        {"no warehouse",
         {"--db", database(), "--empresa", "1", "--inicio", "01/11/2026", "--fim", "30/11/2026", "--base",
          "30/11/2026", "--csv", csv},
         "at least one --almoxarifado is required"},
        {"unknown option", november({"--xml", csv}), "unknown option '--xml'"},
        {"missing value", november({"--pdf"}), "--pdf needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = balanco(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.message))) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains("usage: balanco"));
        // Checked after every case, so no case may create the csv folder or any other entry.
        EXPECT_TRUE(outputEntries().isEmpty());
    }
}

// Choices that parse but that the form refuses exit with 1 and a "balanco: " message, and leave
// the output folder empty.
TEST_F(BalancoTest, ChoicesTheFormRefusesEndWithItsMessageAndNoFile) {
    const QString pdf = out.file(QStringLiteral("balanco.pdf"));
    const struct {
        const char* what;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"a company the user may not see", november({"--empresa", "3", "--pdf", pdf}),
         "the company 3 does not exist or the user may not see it"},
        {"a company that does not exist", november({"--empresa", "99", "--pdf", pdf}),
         "the company 99 does not exist or the user may not see it"},
        {"a local company the user may not see", november({"--empresa-local", "7", "--pdf", pdf}),
         "the local company 7 does not exist or the user may not see it"},
        {"a period that ends before it starts", november({"--inicio", "02/12/2026", "--pdf", pdf}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = balanco(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.err.contains("balanco: ")) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.message))) << outcome.err.toStdString();
        EXPECT_TRUE(outputEntries().isEmpty());
    }
}

TEST_F(BalancoTest, WritesTheThreeStatementsAsCsvAndTheReportAsPdf) {
    const QString csv = out.file(QStringLiteral("csv"));
    const QString pdf = out.file(QStringLiteral("balanco.pdf"));
    Outcome outcome;
    {
        // The user's umask, which the documents follow.
        const ScopedUmask umask(022);
        outcome = balanco(november({"--csv", csv, "--pdf", pdf}));
    }
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    const struct {
        const char* file;
        QByteArray header;
    } files[] = {
        {"relatorio.csv", "NUMERO_CONTA,DESCRICAO,DESCRICAO_CONTA,DESCRICAO_CONTA_NUMERO_CONTA,VALOR_TOTAL,"
                          "SALDO_TOTAL_CONTA,ORDEM,SALDO_TOTAL\r\n"},
        {"estoque.csv", "DESCRICAO,DESCRICAO_CONTA,VALOR,ORDEM,TOTAL_ATIVO,TOTAL_GERAL_ATIVO,CONTA\r\n"},
        {"passivo.csv", "DESCRICAO,DESCRICAO_CONTA,VALOR,ORDEM,TOTAL_PASSIVO,PREJUIZO_ACUMULADO,DIFERENCA_"
                        "BALANCO,CONTA\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QString path = QDir(csv).filePath(QString::fromLatin1(f.file));
        const QByteArray text = contents(path);
        EXPECT_TRUE(text.startsWith(f.header)) << text.left(200).toStdString();
        // At least two CR LF: the header plus one row.
        EXPECT_GE(text.count("\r\n"), 2) << "a header and at least one row";
        // The last row is terminated too, so no row is left without its CR LF.
        EXPECT_TRUE(text.endsWith("\r\n"));
        EXPECT_EQ(modeOf(path), 0644u);
    }
    EXPECT_EQ(modeOf(pdf), 0644u);
    // The database stays its owner's.
    EXPECT_EQ(modeOf(database()), 0600u);
    // The grand total printed is the one in the stock statement's rows.
    const QList<QByteArray> estoque = contents(QDir(csv).filePath("estoque.csv")).split('\n');
    ASSERT_GE(estoque.size(), 2);
    const double total = estoque[1].split(',')[5].trimmed().toDouble();
    // Half a cent is allowed between the printed total and the CSV one.
    EXPECT_NEAR(printed(outcome.out, "TOTAL_GERAL_ATIVO").toDouble(), total, 0.005);
    EXPECT_GT(total, 0);

    QProcess text;
    // pdftotext with -layout keeps lines as laid out and writes to standard output when given "-";
    // the tool must be installed.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains("Balanço Patrimonial")) << page.left(500).toStdString();
    EXPECT_TRUE(page.contains("01/11/2026 a 30/11/2026"));
    EXPECT_TRUE(page.contains("CONTAS A RECEBER"));
    EXPECT_TRUE(page.contains("FINANCEIRO"));
    EXPECT_TRUE(outcome.out.contains("wrote " + pdf)) << outcome.out.toStdString();
    // Nothing but the finished files is left in the folders.
    EXPECT_EQ(outputEntries(), (QStringList{"balanco.pdf", "csv"}));
    EXPECT_EQ(QDir(csv).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"estoque.csv", "passivo.csv", "relatorio.csv"}));
}

// Each statement's workbook has two sheets; the first, "Relatório", must hold the same rows as the
// matching CSV file, cell for cell.
TEST_F(BalancoTest, TheWorkbooksHoldCellForCellWhatTheCsvFilesHold) {
    const QString csv = out.file(QStringLiteral("csv"));
    const QString xlsx = out.file(QStringLiteral("xlsx"));
    Outcome outcome;
    {
        const ScopedUmask umask(022);
        outcome = balanco(november({"--csv", csv, "--xlsx", xlsx}));
    }
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(entries(xlsx), (QStringList{"estoque.xlsx", "passivo.xlsx", "relatorio.xlsx"}));
    for (const char* name : {"relatorio", "estoque", "passivo"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(modeOf(QDir(xlsx).filePath(QString::fromLatin1(name) + ".xlsx")), 0644u);
        const QList<ReadSheet> sheets =
            readWorkbook(QDir(xlsx).filePath(QString::fromLatin1(name) + ".xlsx"));
        ASSERT_EQ(sheets.size(), 2);
        EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
        // The files hold no quoted field: a plain split reads them.
        QList<QByteArray> lines =
            contents(QDir(csv).filePath(QString::fromLatin1(name) + ".csv")).split('\n');
        // split('\n') leaves an empty last element after the final line; removing empties makes
        // the counts match the sheet's rows.
        lines.removeAll(QByteArray());
        ASSERT_EQ(sheets[0].rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            // trimmed drops the CR of CR LF so the last field of each line reads clean.
            const QList<QByteArray> fields = lines[row].trimmed().split(',');
            for (int column = 0; column < fields.size(); ++column) {
                const QString field = QString::fromUtf8(fields[column]);
                // at(column, row) is zero-based, like the loops, and null for a cell the sheet
                // does not hold.
                const ReadCell* cell = sheets[0].at(column, row);
                const QString where = QStringLiteral("row %1 column %2").arg(row).arg(column);
                bool number = false;
                const double value = field.toDouble(&number);
                // Row 0 is the header and is compared as text even where a column name would parse
                // as a number.
                if (row > 0 && number) {
                    // Numbers are numbers, to the last digit.
                    ASSERT_NE(cell, nullptr) << where.toStdString();
                    EXPECT_TRUE(cell->type == "float" || cell->type == "int") << where.toStdString();
                    // Exact equality: the workbook keeps every digit the CSV file has.
                    EXPECT_EQ(cell->value.toDouble(), value) << where.toStdString();
                } else if (field.isEmpty()) {
                    // NULL: empty text, or 0 in a number column, as the forms' export writes it.
                    EXPECT_TRUE(!cell || cell->value.toString().isEmpty() || cell->value.toDouble() == 0)
                        << where.toStdString();
                } else {
                    ASSERT_NE(cell, nullptr) << where.toStdString();
                    EXPECT_EQ(cell->value.toString(), field) << where.toStdString();
                }
            }
        }
    }
}

// The CSV files are ready when the PDF cannot be written; the old relatorio.csv must remain with
// its old bytes, and no new or temporary file may appear beside it.
TEST_F(BalancoTest, AFailureAfterOutputStartedLeavesNoFileAndKeepsTheOldOnes) {
    const QString csv = out.file(QStringLiteral("csv"));
    QDir().mkpath(csv);
    QFile old(QDir(csv).filePath("relatorio.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous run\r\n");
    old.close();
    // The CSV files are complete before the PDF fails: its folder does not exist.
    const Outcome outcome = balanco(november({"--csv", csv, "--pdf", out.file("missing/balanco.pdf")}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains("missing")) << outcome.err.toStdString();
    EXPECT_EQ(QDir(csv).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.csv"});
    EXPECT_EQ(contents(QDir(csv).filePath("relatorio.csv")), QByteArray("the previous run\r\n"));
}

// A folder named estoque.csv makes the run fail when it reaches that file; relatorio.csv,
// passivo.csv and the PDF, which came before or after it, keep their old contents.
TEST_F(BalancoTest, AFolderWhereAFileShouldGoLeavesEveryEarlierFileAsItWas) {
    const QString csv = out.file(QStringLiteral("csv"));
    const QString pdf = out.file(QStringLiteral("balanco.pdf"));
    ASSERT_TRUE(QDir().mkpath(csv));
    writeFile(QDir(csv).filePath("relatorio.csv"), "the previous relatorio\r\n");
    writeFile(QDir(csv).filePath("passivo.csv"), "the previous passivo\r\n");
    writeFile(pdf, "the previous PDF");
    ASSERT_TRUE(QDir().mkpath(QDir(csv).filePath("estoque.csv")));

    const Outcome outcome = balanco(november({"--csv", csv, "--pdf", pdf}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains("estoque.csv")) << outcome.err.toStdString();
    EXPECT_FALSE(outcome.out.contains("wrote")) << outcome.out.toStdString();
    EXPECT_EQ(contents(QDir(csv).filePath("relatorio.csv")), QByteArray("the previous relatorio\r\n"));
    EXPECT_EQ(contents(QDir(csv).filePath("passivo.csv")), QByteArray("the previous passivo\r\n"));
    EXPECT_EQ(contents(pdf), QByteArray("the previous PDF"));
    EXPECT_TRUE(QFileInfo(QDir(csv).filePath("estoque.csv")).isDir());
    EXPECT_EQ(entries(csv), (QStringList{"estoque.csv", "passivo.csv", "relatorio.csv"}));
    EXPECT_EQ(outputEntries(), (QStringList{"balanco.pdf", "csv"}));
}

// A folder, a fifo and a link to the fifo each take the PDF's place; every run is refused naming
// that path, the entry keeps its type, and the CSV folder stays as it was.
TEST_F(BalancoTest, APdfTargetThatIsNotAFileIsRefusedAndLeftAsItWas) {
    const QString csv = out.file(QStringLiteral("csv"));
    ASSERT_TRUE(QDir().mkpath(csv));
    writeFile(QDir(csv).filePath("relatorio.csv"), "the previous relatorio\r\n");
    ASSERT_TRUE(QDir().mkpath(out.file("pasta.pdf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(out.file("fila.pdf")).constData(), 0600), 0);
    // The link's target is relative, so it points to fila.pdf in the link's own folder.
    ASSERT_TRUE(QFile::link("fila.pdf", out.file("link.pdf")));
    const struct {
        const char* name;
        mode_t type;
    } cases[] = {{"pasta.pdf", S_IFDIR}, {"fila.pdf", S_IFIFO}, {"link.pdf", S_IFLNK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = out.file(QString::fromLatin1(c.name));
        const Outcome outcome = balanco(november({"--csv", csv, "--pdf", pdf}));
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.err.contains(pdf)) << outcome.err.toStdString();
        EXPECT_EQ(typeOf(pdf), c.type);
        EXPECT_EQ(contents(QDir(csv).filePath("relatorio.csv")), QByteArray("the previous relatorio\r\n"));
        EXPECT_EQ(entries(csv), QStringList{"relatorio.csv"});
        // The same four entries after every case: a refused run adds no temporary file to the
        // output folder.
        EXPECT_EQ(entries(out.file(QString())), (QStringList{"csv", "fila.pdf", "link.pdf", "pasta.pdf"}));
    }
}

// On this platform a backslash is an ordinary file-name character, so the PDF must be written
// under that exact name, not in a subfolder.
TEST_F(BalancoTest, ABackslashIsACharacterOfThePdfsName) {
    ASSERT_TRUE(QDir().mkpath(out.file("p")));
    const QString pdf = out.file(QStringLiteral("p/a\\b.pdf"));
    const Outcome outcome = balanco(november({"--pdf", pdf}));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.contains("wrote " + pdf)) << outcome.out.toStdString();
    EXPECT_EQ(entries(out.file("p")), QStringList{"a\\b.pdf"});
    const QByteArray written = contents(pdf);
    EXPECT_TRUE(written.startsWith("%PDF-"));
    // trimmed drops a trailing line break so the end marker is found even when a newline follows
    // it.
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
}

// Names with a dot, the target's name, ".tmp-" and six characters are removed; a longer suffix
// such as "backup1", a name without the leading dot, and unrelated files stay.
TEST_F(BalancoTest, TheNextRunClearsWhatAKilledRunLeftAndNothingElse) {
    const QString csv = out.file(QStringLiteral("csv"));
    ASSERT_TRUE(QDir().mkpath(csv));
    // What runs killed half-way left beside their targets, and files of the user's.
    const QStringList left{".relatorio.csv.tmp-AbC123", ".estoque.csv.tmp-x_Y9z8", ".passivo.csv.tmp-000000"};
    const QStringList users{".relatorio.csv.tmp-backup1", "relatorio.csv.tmp-AbC123", "notas.txt"};
    for (const QString& name : left + users) {
        writeFile(QDir(csv).filePath(name), "x");
        makeOld(QDir(csv).filePath(name));
    }
    const Outcome outcome = balanco(november({"--csv", csv}));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // Sorted so the list compares equal to what entries() returns, which is sorted by name.
    QStringList expected = users + QStringList{"estoque.csv", "passivo.csv", "relatorio.csv"};
    expected.sort();
    EXPECT_EQ(entries(csv), expected);
}

// A 16 KiB disk holds the earlier 2 KB file but not a new report; mounting needs a privilege, so
// the test is skipped where it is refused.
TEST_F(BalancoTest, APdfThatDoesNotFitOnTheDiskFailsAndTheEarlierOneStays) {
    const QString disk = out.file(QStringLiteral("disk"));
    const TinyFileSystem tiny(disk, 16);
    if (!tiny.mounted()) GTEST_SKIP() << "no file system may be mounted here: " << tiny.error().toStdString();
    const QString pdf = QDir(disk).filePath("balanco.pdf");
    // "%PDF-1.4 the previous run's " followed by 2000 'x' bytes, just over 2 KB.
    const QByteArray earlier = "%PDF-1.4 the previous run's " + QByteArray(2000, 'x');
    writeFile(pdf, earlier);

    const Outcome outcome = balanco(november({"--pdf", pdf}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains(QString::fromUtf8("Não foi possível gravar o arquivo PDF: ")))
        << outcome.err.toStdString();
    EXPECT_FALSE(outcome.out.contains("wrote")) << outcome.out.toStdString();
    EXPECT_EQ(contents(pdf), earlier);
    EXPECT_EQ(entries(disk), QStringList{"balanco.pdf"});
}

// The copied ledger gets account 2 renamed to a spreadsheet formula and its opening balance
// lowered by 1000000, so the line comes out negative.
TEST_F(BalancoTest, AnAccountNamedLikeAFormulaStaysTextAndNegativeFiguresStayNumbers) {
    // A bank account renamed by a hostile user, and overdrawn.
    const QString copy = out.file(QStringLiteral("formula.db"));
    ASSERT_TRUE(QFile::copy(database(), copy));
    QProcess erpsql;
    erpsql.setProcessEnvironment(environment());
    erpsql.start(
        QStringLiteral(ERPSQL_PATH),
        {copy, "update vanto_fin.conta_corrente set nome = '=HYPERLINK(\"http://exemplo.com\",\"click\")', "
               "saldo_inicial = saldo_inicial - 1000000 where sequencial_conta_corrente = 2"});
    ASSERT_TRUE(erpsql.waitForFinished(60000));
    ASSERT_EQ(erpsql.exitCode(), 0) << erpsql.readAllStandardError().toStdString();

    const QString csv = out.file(QStringLiteral("csv"));
    QStringList arguments = november({"--csv", csv});
    // Only the --db value changes; the rest stays the same report.
    arguments[arguments.indexOf("--db") + 1] = copy;
    const Outcome outcome = balanco(arguments);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    const QList<QByteArray> lines = contents(QDir(csv).filePath("relatorio.csv")).split('\n');
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [](const QByteArray& line) { return line.contains("HYPERLINK"); });
    ASSERT_NE(row, lines.end());
    // NUMERO_CONTA, DESCRICAO, then the name as text a spreadsheet shows and does not run.
    EXPECT_TRUE(
        row->startsWith("10233-7,,\"'=HYPERLINK(\"\"http://exemplo.com\"\",\"\"click\"\")\",\"10233-7 "))
        << row->toStdString();
    // VALOR_TOTAL, SALDO_TOTAL_CONTA, ORDEM, SALDO_TOTAL after the last quoted field: numbers.
    const QList<QByteArray> figures = row->mid(row->lastIndexOf('"') + 2).trimmed().split(',');
    ASSERT_EQ(figures.size(), 4) << row->toStdString();
    for (const QByteArray& figure : figures) {
        bool number = false;
        figure.toDouble(&number);
        EXPECT_TRUE(number) << figure.toStdString();
    }
    // The minus sign has no apostrophe before it: negative figures are not treated like formulas.
    EXPECT_TRUE(figures[0].startsWith('-')) << figures[0].toStdString();
    EXPECT_LT(figures[0].toDouble(), 0);
}

// --detalhe writes six detail files, each with its header, and standard output names each path
// written.
TEST_F(BalancoTest, WritesTheDetailsOfEveryLineWithTheLinesKeyAndTheTablesKeys) {
    const QString detalhe = out.file(QStringLiteral("detalhe"));
    const Outcome outcome = balanco(november({"--detalhe", detalhe}));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const struct {
        const char* file;
        QByteArray header;
    } files[] = {
        {"receber.csv", "ORDEM,SEQUENCIAL_TITULO_RECEBER,NUMERO_DOCUMENTO,CODIGO_CLIENTE,DATA_EMISSAO,"
                        "DATA_VENCIMENTO,VALOR_ORIGINAL,VALOR\r\n"},
        {"bancos.csv", "ORDEM,NUMERO_CONTA,DESCRICAO_CONTA,SEQUENCIAL_CONTA_CORRENTE,PARTE,DATA,VALOR_DEBITO,"
                       "VALOR_CREDITO,VALOR\r\n"},
        {"estoque_itens.csv",
         "ORDEM,CODIGO_MATERIAL,DESCRICAO_MATERIAL,CODIGO_ALMOXARIFADO,NOME_ALMOXARIFADO,"
         "QUANTIDADE,CUSTO_MEDIO,VALOR\r\n"},
        {"outros_ativos.csv", "ORDEM,CONTA,DESCRICAO_CONTA,SEQUENCIAL_TITULO_RECEBER,NUMERO_DOCUMENTO,"
                              "CODIGO_CLIENTE,DATA_EMISSAO,DATA_VENCIMENTO,VALOR_ORIGINAL,VALOR\r\n"},
        {"pagar.csv", "ORDEM,SEQUENCIAL_TITULO_PAGAR,NUMERO_DOCUMENTO,CODIGO_FORNECEDOR,DATA_EMISSAO,"
                      "DATA_VENCIMENTO,VALOR_ORIGINAL,VALOR\r\n"},
        {"passivo_contas.csv", "ORDEM,CONTA,DESCRICAO_CONTA,SEQUENCIAL_TITULO_PAGAR,NUMERO_DOCUMENTO,"
                               "CODIGO_FORNECEDOR,DATA_EMISSAO,DATA_VENCIMENTO,VALOR_ORIGINAL,VALOR_ABERTO,"
                               "PARTE_EXATA,VALOR\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QString path = QDir(detalhe).filePath(QString::fromLatin1(f.file));
        const QByteArray text = contents(path);
        EXPECT_TRUE(text.startsWith(f.header)) << text.left(300).toStdString();
        EXPECT_GE(text.count("\r\n"), 2) << "a header and at least one row";
        EXPECT_TRUE(outcome.out.contains("wrote " + path)) << outcome.out.toStdString();
    }
    // Exactly the six detail files, with no temporary file left beside them.
    EXPECT_EQ(entries(detalhe), (QStringList{"bancos.csv", "estoque_itens.csv", "outros_ativos.csv",
                                             "pagar.csv", "passivo_contas.csv", "receber.csv"}));
}

// For every line of the CSV files of a run, the VALOR of its details in the same run add up to its
// figure to the cent, and no title, material or movement is listed twice under a section but a
// payable shared between accounts, under each of them.
TEST_F(BalancoTest, TheDetailsOfEveryLineAddUpToItsFigureInTheSameRun) {
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"company 1, warehouses 1 and 2", november({})},
        {"every warehouse", november({"--almoxarifado", "3", "--inicio", "01/12/2025"})},
        {"company 2", november({"--empresa", "2", "--almoxarifado", "3"})},
        {"a local company", november({"--empresa-local", "4", "--inicio", "01/06/2026"})},
        {"a base date before the end of the period", november({"--base", "15/11/2026"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString csv = out.file(QStringLiteral("csv"));
        const QString detalhe = out.file(QStringLiteral("detalhe"));
        const Outcome outcome = balanco(c.arguments + QStringList{"--csv", csv, "--detalhe", detalhe});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

        // The lines: section file, ORDEM and account -> figure.
        std::map<std::string, double> figures;
        // A line's key is section|ORDEM|account|DESCRICAO_CONTA; QMap::value gives an empty string
        // for a column a file lacks, so such parts of the key are empty on both sides.
        const auto key = [](const char* section, const QMap<QString, QString>& row, const char* account) {
            return std::string(section) + "|" + row.value("ORDEM").toStdString() + "|" +
                   row.value(QString::fromLatin1(account)).toStdString() + "|" +
                   row.value("DESCRICAO_CONTA").toStdString();
        };
        // relatorio.csv rows with ORDEM 0 match the receber details and the others bancos; estoque
        // and passivo split the same way below.
        for (const auto& row : records(QDir(csv).filePath("relatorio.csv")))
            figures[key(row.value("ORDEM") == "0" ? "receber" : "bancos", row, "NUMERO_CONTA")] =
                row.value("VALOR_TOTAL").toDouble();
        for (const auto& row : records(QDir(csv).filePath("estoque.csv")))
            figures[key(row.value("ORDEM") == "0" ? "estoque_itens" : "outros_ativos", row, "CONTA")] =
                row.value("VALOR").toDouble();
        for (const auto& row : records(QDir(csv).filePath("passivo.csv")))
            figures[key(row.value("ORDEM") == "0" ? "pagar" : "passivo_contas", row, "CONTA")] =
                row.value("VALOR").toDouble();

        const struct {
            const char* file;
            const char* account;
            QStringList listed; // the keys of what a row lists
        } details[] = {
            {"receber", "CONTA", {"SEQUENCIAL_TITULO_RECEBER"}},
            {"bancos",
             "NUMERO_CONTA",
             {"SEQUENCIAL_CONTA_CORRENTE", "PARTE", "DATA", "VALOR_DEBITO", "VALOR_CREDITO"}},
            {"estoque_itens", "CONTA", {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO"}},
            {"outros_ativos", "CONTA", {"SEQUENCIAL_TITULO_RECEBER"}},
            {"pagar", "CONTA", {"SEQUENCIAL_TITULO_PAGAR"}},
            {"passivo_contas", "CONTA", {"SEQUENCIAL_TITULO_PAGAR"}},
        };
        // sums starts at 0 for any key, so a line with no detail rows must itself be 0.
        std::map<std::string, double> sums;
        int splitPayables = 0;
        for (const auto& d : details) {
            SCOPED_TRACE(d.file);
            // Items seen in this section; in passivo_contas they are keyed per line, so a payable
            // may appear under two lines but not twice under one.
            std::set<std::string> listedInSection;
            std::map<std::string, int> linesOfTitle;
            const auto rows = records(QDir(detalhe).filePath(QString::fromLatin1(d.file) + ".csv"));
            for (const auto& row : rows) {
                const std::string line = key(d.file, row, d.account);
                // A detail row must belong to a line the statement files show.
                ASSERT_TRUE(figures.count(line)) << "a row of no line: " << line;
                sums[line] += row.value("VALOR").toDouble();
                QStringList listed;
                for (const QString& column : d.listed)
                    listed << row.value(column);
                const std::string item = listed.join(u'|').toStdString();
                // A movement of a bank account may repeat (the table has no key): its parts differ
                // in nothing, and the balance's own part is once per account.
                const bool repeatable = std::string(d.file) == "bancos" && row.value("PARTE") == "MOVIMENTO";
                if (std::string(d.file) == "passivo_contas") {
                    EXPECT_TRUE(listedInSection.insert(line + "#" + item).second) << item;
                    ++linesOfTitle[item];
                } else if (!repeatable) {
                    EXPECT_TRUE(listedInSection.insert(item).second) << "listed twice: " << item;
                }
            }
            // A payable that appears under more than one line counts once.
            for (const auto& [title, count] : linesOfTitle)
                if (count > 1) ++splitPayables;
        }
        for (const auto& [line, figure] : figures) {
            SCOPED_TRACE(line);
            // The first check is the cent the report shows; the second, far tighter, shows the
            // rows carry the figure's own digits.
            EXPECT_NEAR(sums[line], figure, 0.005);
            // Beyond the cent: the rows carry the figure's own digits.
            EXPECT_NEAR(sums[line], figure, 1e-6);
        }
        // Only the whole-year, every-warehouse case is required to share a payable between
        // accounts.
        if (std::string(c.what) == "every warehouse") {
            EXPECT_GT(splitPayables, 0) << "the demo ledger shares payables between accounts";
        }
    }
}

// A folder where passivo_contas.csv should go makes the run fail at the last detail file; no file
// is published, the old relatorio.csv and receber.csv keep their bytes, and no temporary file is
// left.
TEST_F(BalancoTest, DetailsAreWrittenWithTheOtherFilesOrNotAtAll) {
    const QString csv = out.file(QStringLiteral("csv"));
    const QString detalhe = out.file(QStringLiteral("detalhe"));
    ASSERT_TRUE(QDir().mkpath(csv));
    ASSERT_TRUE(QDir().mkpath(detalhe));
    writeFile(QDir(csv).filePath("relatorio.csv"), "the previous relatorio\r\n");
    writeFile(QDir(detalhe).filePath("receber.csv"), "the previous receber\r\n");
    // A folder where the last detail file should go: everything before it was complete.
    ASSERT_TRUE(QDir().mkpath(QDir(detalhe).filePath("passivo_contas.csv")));
    Outcome outcome = balanco(november({"--csv", csv, "--detalhe", detalhe}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains("passivo_contas.csv")) << outcome.err.toStdString();
    EXPECT_FALSE(outcome.out.contains("wrote")) << outcome.out.toStdString();
    EXPECT_EQ(entries(csv), QStringList{"relatorio.csv"});
    EXPECT_EQ(contents(QDir(csv).filePath("relatorio.csv")), QByteArray("the previous relatorio\r\n"));
    EXPECT_EQ(entries(detalhe), (QStringList{"passivo_contas.csv", "receber.csv"}));
    EXPECT_EQ(contents(QDir(detalhe).filePath("receber.csv")), QByteArray("the previous receber\r\n"));

    // A request the form refuses writes no detail either.
    const QString fresh = out.file(QStringLiteral("fresh"));
    outcome = balanco(november({"--inicio", "02/12/2026", "--detalhe", fresh}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    outcome = balanco(november({"--empresa", "3", "--detalhe", fresh}));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

} // namespace

namespace {

// Whether the process has a handler of its own for signal (its status lists the caught ones).
bool catches(qint64 pid, int signal) {
    // SigCgt in the process status is a hex mask of caught signals, bit signal-1 for each: SIGINT,
    // 2, is bit 1; a process already gone reads as catching nothing.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace

// The signal is sent only once balanco has its own handler; before that the default action would
// end the process and the exit code would not be balanco's.
TEST_F(BalancoTest, AnInterruptedRunEndsWith130AndLeavesEveryFileAsItWas) {
    // SIGINT and SIGTERM each get their own csv folder and PDF, named by the signal's number.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const QString csv = out.file(QStringLiteral("csv%1").arg(signal));
        QDir().mkpath(csv);
        QFile old(QDir(csv).filePath("relatorio.csv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous run\r\n");
        old.close();
        const QString pdf = out.file(QStringLiteral("balanco%1.pdf").arg(signal));

        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(BALANCO_PATH), november({"--csv", csv, "--pdf", pdf}));
        ASSERT_TRUE(process.waitForStarted());
        // Polls every 2 ms for up to 30 seconds.
        QDeadlineTimer deadline(30000);
        while (!catches(process.processId(), signal) && !deadline.hasExpired())
            QThread::msleep(2);
        ASSERT_TRUE(catches(process.processId(), signal)) << "balanco never took the signal";
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        // A normal exit with 130 means the handler made balanco end itself instead of the signal
        // ending it.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 130);
        EXPECT_TRUE(
            QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("interrupted")));
        EXPECT_EQ(QDir(csv).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.csv"});
        EXPECT_EQ(contents(QDir(csv).filePath("relatorio.csv")), QByteArray("the previous run\r\n"));
        // The PDF never existed before, so an interrupted run must not leave one.
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}
