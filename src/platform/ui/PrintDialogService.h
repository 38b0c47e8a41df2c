#pragma once

class QPrinter;

namespace platform::ui {

// Every print setup of the library goes through this service, so that tests can choose the
// printer (a PDF file) or cancel without a user.
class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // Lets the user choose where and what to print on a printer already set to the job's name and
    // paper; false when the user cancels.
    virtual bool setUp(QPrinter& printer) = 0;
};

// The service in use: the installed replacement, else the system's print dialog.
PrintDialogService& printDialogService();
// Installs a replacement (nullptr restores the default); returns the one installed before.
PrintDialogService* installPrintDialogService(PrintDialogService* replacement);

} // namespace platform::ui
