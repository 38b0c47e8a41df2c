/*
 * Owns one printer created with the dialog and hands it to the print dialog service on each run,
 * so the chosen settings carry over to later runs.
 */
#include "platform/ui/widgets/PrintDialog.h"

#include "platform/ui/PrintDialogService.h"

#include <QPrinter>

namespace platform::ui {

PrintDialog::PrintDialog(QObject* parent) : QObject(parent), m_printer(std::make_unique<QPrinter>()) {}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::Execute() {
    return printDialogService().setUp(*m_printer);
}

} // namespace platform::ui
