/*
 * Checks the PDF output paths: writing a generated report to a PDF file, and printing through a
 * QPrinter that a setup callback configures. It also covers cancelling that setup and the errors
 * raised for a missing folder or for a write that fails. The fixture builds a letter-size report
 * of 150 detail rows whose values print with comma decimals. Text is checked by running an
 * external PDF-to-text command on the output, so these tests need that command on the path. A last
 * test covers how output file names are resolved.
 */
#include "ReportFixtures.h"

#include "platform/report/DBText.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/OutputFileName.h"
#include "platform/report/PdfFileDevice.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/ReportError.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

using namespace report_test;

namespace {

// When the command cannot start, runs past 30 seconds or exits with an error, this returns a
// marker string instead of the text. The checks then fail on that marker rather than on empty
// output.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PdfOutput : public ::testing::Test {
protected:
    // 150 rows of 4 mm under a 10 mm header fill three letter pages. The header caption has an
    // accented letter, so extraction of non-ASCII text is checked too.
    PdfOutput() : rows({QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")}) {
        report.pageSettings() = PageSettings::letter();
        report.setPipeline(&rows);
        report.pageHeader().setHeight(10);
        addLabel(report.pageHeader(), QStringLiteral("Balanço Patrimonial"), 0, 0, 80, 6).style().font =
            TextStyle::arial(14, true);
        report.detail().setHeight(4);
        report.detail().add<DBText>(rows, QStringLiteral("DESCRICAO")).setGeometry(0, 0, 100, 4);
        auto& value = report.detail().add<DBText>(rows, QStringLiteral("VALOR"), QStringLiteral("##,#0.00"));
        value.setGeometry(100, 0, 40, 4);
        value.style().alignment = Qt::AlignRight;
        // Values run from 1234567.891 to 1234716.891. With the ##,#0.00 format and commaDecimal,
        // the first prints as 1.234.567,89 and the last as 1.234.716,89.
        for (int i = 0; i < 150; ++i)
            rows.addRow({QStringLiteral("CONTA %1").arg(i), 1234567.891 + i});
    }

    TempDir dir;
    MemoryPipeline rows;
    Report report;
};

TEST_F(PdfOutput, PdfFileHoldsSearchableTextOfEveryPage) {
    const QString path = dir.file(QStringLiteral("balanco.pdf"));
    PdfFileDevice(path).print(report, commaDecimal());

    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QStringLiteral("Balanço Patrimonial")), 3) << "header on each of the three pages";
    EXPECT_TRUE(text.contains(QStringLiteral("1.234.567,89"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CONTA 149")));
    // The extracted text has one form feed per page, so this counts the pages.
    EXPECT_EQ(text.count(u'\f'), 3);
}

TEST_F(PdfOutput, PrinterDeviceShowsTheSetupAndPrintsToTheFileItNames) {
    const QString path = dir.file(QStringLiteral("printed.pdf"));
    QString jobName;
    // The callback receives the printer before printing. It records the job name and sends the
    // output to a PDF file, and returning true lets printing go on.
    const PrinterDevice printer([&](QPrinter& setup) {
        jobName = setup.docName();
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setOutputFileName(path);
        return true;
    });

    EXPECT_EQ(printer.print(report, commaDecimal()), PrintResult::Printed);

    EXPECT_EQ(jobName, QStringLiteral("Report"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("CONTA 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234.716,89")));
}

TEST_F(PdfOutput, CancelledPrintSetupPrintsNothingAndGeneratesNothing) {
    bool beforePrintRan = false;
    report.setBeforePrint([&](Report&) { beforePrintRan = true; });
    // Returning false cancels the print. The beforePrint hook not running shows that the setup
    // comes before any generation.
    const PrinterDevice printer([](QPrinter&) { return false; });

    EXPECT_EQ(printer.print(report), PrintResult::Cancelled);
    EXPECT_FALSE(beforePrintRan);
}

TEST_F(PdfOutput, MissingFolderIsReported) {
    EXPECT_THROW(PdfFileDevice(dir.file(QStringLiteral("no/such/folder/x.pdf"))).print(report), ReportError);
}

// A device that takes limit bytes, then fails as a full disk does.
class FullDisk : public QIODevice {
public:
    // Opened for writing at once, so writes reach writeData.
    explicit FullDisk(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    QByteArray taken;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // While there is room, this takes as many bytes as fit and returns that count. Once full, it
    // sets the error string and returns -1. With limit 100, a 150-byte write takes 100 bytes and
    // the next write fails.
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = m_limit - taken.size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        taken.append(data, std::min(size, room)); // a short write, as write(2) makes at the end
        return std::min(size, room);
    }

private:
    qint64 m_limit;
};

TEST_F(PdfOutput, AWriteThatFailsIsReportedWhereverItFails) {
    Document document;
    Generator(report, document, commaDecimal()).generateAll();
    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    // Writing to an unlimited buffer gives the full size, from which the cut points below are
    // taken.
    const qint64 size = PdfFileDevice::write(document, whole);
    EXPECT_EQ(size, whole.size());
    EXPECT_TRUE(whole.data().startsWith("%PDF-"));
    EXPECT_TRUE(whole.data().trimmed().endsWith("%%EOF"));

    // Limits of 0, 100, half and all but one byte make the write fail at its start, early, midway
    // and at the last byte. Each must raise a ReportError carrying the device's error text.
    for (const qint64 limit : {qint64(0), qint64(100), size / 2, size - 1}) {
        SCOPED_TRACE(limit);
        FullDisk disk(limit);
        try {
            PdfFileDevice::write(document, disk);
            ADD_FAILURE() << "a failed write was reported as written";
        } catch (const ReportError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("No space left on device")))
                << e.what();
        }
    }
}

TEST(OutputFileName, TheDocumentsMarkerBecomesTheFolderAndTheRestIsUsedAsGiven) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The ($mydocuments) marker is replaced by the user's documents folder. Other names, including
    // backslashes and relative paths, come back unchanged.
    const struct {
        QString name;
        QString path;
    } cases[] = {
        {defaultOutputFileName, documents + QStringLiteral("/Report.pdf")},
        {QStringLiteral("($mydocuments)/out/a.pdf"), documents + QStringLiteral("/out/a.pdf")},
        {QStringLiteral("/tmp\\out\\a.pdf"), QStringLiteral("/tmp\\out\\a.pdf")},
        {QStringLiteral("p/a\\b.pdf"), QStringLiteral("p/a\\b.pdf")},
        {QStringLiteral("relatorio.pdf"), QStringLiteral("relatorio.pdf")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveOutputFileName(c.name), c.path);
}

} // namespace
