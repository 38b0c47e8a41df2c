/*
 * Uses Qt's print dialog, over the active window, as the default print setup. It is held in a slot
 * that is made lazily and that installPrintDialogService can replace.
 */
#include "platform/ui/PrintDialogService.h"
#include "platform/ui/ServiceSlot.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::ui {

namespace {

class QtPrintDialogService final : public PrintDialogService {
public:
    bool setUp(QPrinter& printer) override {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        // Offers a page range. On acceptance the dialog writes the range it took into the printer
        // it was given.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        return dialog.exec() == QDialog::Accepted;
    }
};

ServiceSlot<PrintDialogService, QtPrintDialogService>& slot() {
    static ServiceSlot<PrintDialogService, QtPrintDialogService> s;
    return s;
}

} // namespace

PrintDialogService& printDialogService() {
    return slot().current();
}
PrintDialogService* installPrintDialogService(PrintDialogService* replacement) {
    return slot().install(replacement);
}

} // namespace platform::ui
