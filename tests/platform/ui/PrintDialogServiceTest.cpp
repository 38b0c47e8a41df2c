/*
 * Tests of the print-setup service. installPrintDialogService swaps the global service and returns
 * the one it replaced. ScriptedDialogs puts its scripted setup in place and restores the earlier
 * service when destroyed. The scripted setup records each request and cancels, unless it was told
 * to print to a PDF file, in which case it points the printer at that file.
 */
#include "platform/ui/PrintDialogService.h"
#include "support/TempDir.h"
#include "support/ui/ScriptedDialogs.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// Counts setUp calls and always accepts; here it serves as a recognisable outer service.
class CountingPrintDialog final : public PrintDialogService {
public:
    bool setUp(QPrinter&) override {
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST(PrintDialogService, ScriptedDialogsInstallTheScriptedSetupAndPutTheOldOneBack) {
    CountingPrintDialog outer;
    // The returned service is put back at the end, so later tests see the one that was in place.
    PrintDialogService* before = installPrintDialogService(&outer);
    {
        ScriptedDialogs dialogs;
        EXPECT_EQ(&printDialogService(), &dialogs.printDialog());
    }
    EXPECT_EQ(&printDialogService(), &outer);
    installPrintDialogService(before);
}

TEST(PrintDialogService, ScriptedSetupCancelsUntilToldToPrintToAFile) {
    ScriptedDialogs dialogs;
    QPrinter printer;
    printer.setDocName(QStringLiteral("Balanço"));
    printer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Landscape);

    // By default the scripted setup cancels: it returns false and leaves the printer's output file
    // unset.
    EXPECT_FALSE(printDialogService().setUp(printer));
    ASSERT_EQ(dialogs.printDialog().requests().size(), 1);
    // The request keeps the printer's document name, paper size in millimetres and orientation as
    // they were when setUp was called.
    const ScriptedPrintDialog::Request& request = dialogs.printDialog().requests().first();
    EXPECT_EQ(request.documentName, QStringLiteral("Balanço"));
    EXPECT_EQ(request.paperSizeMm.toSize(), QSize(210, 297));
    EXPECT_EQ(request.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(printer.outputFileName().isEmpty());
}

TEST(PrintDialogService, PrintToPdfSendsThePagesToThatFile) {
    ScriptedDialogs dialogs;
    TempDir folder;
    const QString path = folder.file(QStringLiteral("out.pdf"));
    // The answer is scripted before setUp asks for it.
    dialogs.printDialog().answerPrintToPdf(path);
    QPrinter printer;
    ASSERT_TRUE(printDialogService().setUp(printer));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), path);
    {
        // The painter ends at the closing brace, which finishes the PDF so the file can be read
        // below.
        QPainter painter(&printer);
        painter.drawText(QPointF(100, 100), QStringLiteral("page"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the "%PDF" signature.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    // answerCancel makes the next setUp cancel again, and the cancelled call is still recorded as
    // a request.
    dialogs.printDialog().answerCancel();
    QPrinter second;
    EXPECT_FALSE(printDialogService().setUp(second));
    EXPECT_EQ(dialogs.printDialog().requests().size(), 2);
}

} // namespace
