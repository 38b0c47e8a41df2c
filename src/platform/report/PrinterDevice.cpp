/*
 * Prints a Document on a QPrinter. setUp gives the printer the job name, a full-page layout and
 * the paper size and orientation, then runs the setup callback, which may cancel. paint then draws
 * the chosen page range through paintDocument. The Report overload asks for the setup before
 * generating, so a cancelled dialog costs no generation.
 */
#include "platform/report/PrinterDevice.h"

#include "platform/report/Document.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform::report {

PrintSetup defaultPrintSetup() {
    // The dialog offers a page range so that paint can honour fromPage and toPage; the job goes
    // ahead only when the dialog is accepted.
    return [](QPrinter& printer) {
        QPrintDialog dialog(&printer);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        return dialog.exec() == QDialog::Accepted;
    };
}

bool PrinterDevice::setUp(QPrinter& printer, const QSizeF& pageSizeMm, const QString& jobName) const {
    printer.setDocName(jobName);
    // Pages are laid out from the paper's corner, margins included.
    printer.setFullPage(true);
    // The paper size is passed portrait and the orientation set apart: a 297 x 210 mm page becomes
    // a 210 x 297 mm size printed Landscape.
    const bool landscape = pageSizeMm.width() > pageSizeMm.height();
    printer.setPageSize(QPageSize(landscape ? pageSizeMm.transposed() : pageSizeMm, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // With no setup callback the job goes ahead without asking.
    return !m_setup || m_setup(printer);
}

void PrinterDevice::paint(const Document& document, QPrinter& printer) {
    // A fromPage of 0 means no range was chosen; then pages 1 to INT_MAX, that is all of them, are
    // painted.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    paintDocument(document, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : INT_MAX);
}

PrintResult PrinterDevice::print(const Document& document, const QString& jobName) const {
    // An empty document shows no dialog and counts as printed.
    if (document.pageCount() == 0) return PrintResult::Printed;
    QPrinter printer(QPrinter::HighResolution);
    if (!setUp(printer, document.page(0).sizeMm, jobName)) return PrintResult::Cancelled;
    paint(document, printer);
    return PrintResult::Printed;
}

PrintResult PrinterDevice::print(Report& report, const GenerationOptions& options) const {
    QPrinter printer(QPrinter::HighResolution);
    if (!setUp(printer, report.pageSettings().pageSizeMm(), report.jobName())) return PrintResult::Cancelled;
    Document document;
    Generator(report, document, options).generateAll();
    paint(document, printer);
    return PrintResult::Printed;
}

} // namespace platform::report
