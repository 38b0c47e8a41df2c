#include "ReportFixtures.h"

#include "platform/report/DBText.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/OutputFileName.h"
#include "platform/report/PdfFileDevice.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/ReportError.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace report_test;

namespace {

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PdfOutput : public ::testing::Test {
protected:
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
    EXPECT_EQ(text.count(u'\f'), 3);
}

TEST_F(PdfOutput, PrinterDeviceShowsTheSetupAndPrintsToTheFileItNames) {
    const QString path = dir.file(QStringLiteral("printed.pdf"));
    QString jobName;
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
    const PrinterDevice printer([](QPrinter&) { return false; });

    EXPECT_EQ(printer.print(report), PrintResult::Cancelled);
    EXPECT_FALSE(beforePrintRan);
}

TEST_F(PdfOutput, MissingFolderIsReported) {
    EXPECT_THROW(PdfFileDevice(dir.file(QStringLiteral("no/such/folder/x.pdf"))).print(report), ReportError);
}

TEST(OutputFileName, DocumentsMarkerAndBackslashesBecomeALocalPath) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(resolveOutputFileName(defaultOutputFileName),
              QDir::toNativeSeparators(documents + QStringLiteral("/Report.pdf")));
    EXPECT_EQ(resolveOutputFileName(QStringLiteral("/tmp\\out\\a.pdf")),
              QDir::toNativeSeparators("/tmp/out/a.pdf"));
}

} // namespace
