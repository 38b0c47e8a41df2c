// balanco as a scheduled job runs it: on a demo database, through the report form, writing whole
// files or none.
#include "support/TempDir.h"
#include "support/WorkbookReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BalancoTest : public ::testing::Test {
protected:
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
        return QStringList{"--db",           database(), "--empresa",      "1",      "--inicio",
                           "01/11/2026",     "--fim",    "30/11/2026",     "--base", "30/11/2026",
                           "--almoxarifado", "1",        "--almoxarifado", "2"} +
               more;
    }
    static Outcome balanco(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(BALANCO_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QStringList outputEntries() const {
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
    EXPECT_TRUE(outcome.out.startsWith("usage: balanco --db FILE")) << outcome.out.toStdString();
}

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
        EXPECT_TRUE(outputEntries().isEmpty());
    }
}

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
    const Outcome outcome = balanco(november({"--csv", csv, "--pdf", pdf}));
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
        EXPECT_GE(text.count("\r\n"), 2) << "a header and at least one row";
        EXPECT_TRUE(text.endsWith("\r\n"));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // The grand total printed is the one in the stock statement's rows.
    const QList<QByteArray> estoque = contents(QDir(csv).filePath("estoque.csv")).split('\n');
    ASSERT_GE(estoque.size(), 2);
    const double total = estoque[1].split(',')[5].trimmed().toDouble();
    EXPECT_NEAR(printed(outcome.out, "TOTAL_GERAL_ATIVO").toDouble(), total, 0.005);
    EXPECT_GT(total, 0);

    QProcess text;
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

TEST_F(BalancoTest, TheWorkbooksHoldCellForCellWhatTheCsvFilesHold) {
    const QString csv = out.file(QStringLiteral("csv"));
    const QString xlsx = out.file(QStringLiteral("xlsx"));
    const Outcome outcome = balanco(november({"--csv", csv, "--xlsx", xlsx}));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    for (const char* name : {"relatorio", "estoque", "passivo"}) {
        SCOPED_TRACE(name);
        const QList<ReadSheet> sheets =
            readWorkbook(QDir(xlsx).filePath(QString::fromLatin1(name) + ".xlsx"));
        ASSERT_EQ(sheets.size(), 2);
        EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
        // The files hold no quoted field: a plain split reads them.
        QList<QByteArray> lines =
            contents(QDir(csv).filePath(QString::fromLatin1(name) + ".csv")).split('\n');
        lines.removeAll(QByteArray());
        ASSERT_EQ(sheets[0].rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            const QList<QByteArray> fields = lines[row].trimmed().split(',');
            for (int column = 0; column < fields.size(); ++column) {
                const QString field = QString::fromUtf8(fields[column]);
                const ReadCell* cell = sheets[0].at(column, row);
                const QString where = QStringLiteral("row %1 column %2").arg(row).arg(column);
                bool number = false;
                const double value = field.toDouble(&number);
                if (row > 0 && number) {
                    // Numbers are numbers, to the last digit.
                    ASSERT_NE(cell, nullptr) << where.toStdString();
                    EXPECT_TRUE(cell->type == "float" || cell->type == "int") << where.toStdString();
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

} // namespace
