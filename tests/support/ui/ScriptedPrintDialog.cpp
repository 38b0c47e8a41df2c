#include "support/ui/ScriptedPrintDialog.h"

#include <QPrinter>

namespace platform::ui {

// Records the document name, the paper size in millimetres and the orientation before answering,
// so cancelled requests are recorded too; a PDF answer switches the printer's output to that file.
bool ScriptedPrintDialog::setUp(QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    m_requests.append(
        {printer.docName(), layout.pageSize().size(QPageSize::Millimeter), layout.orientation()});
    if (!m_pdfPath) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*m_pdfPath);
    return true;
}

} // namespace platform::ui
