/*
 * Builds a printer device whose setup step runs the application's print dialog on the QPrinter it
 * is given and returns the dialog's answer.
 */
#include "forms/ReportPrinting.h"

#include "platform/ui/PrintDialogService.h"

#include <QPrinter>

platform::report::PrinterDevice dialogPrinter() {
    return platform::report::PrinterDevice(
        [](QPrinter& setup) { return platform::ui::printDialogService().setUp(setup); });
}
