#pragma once
#include "platform/report/Generator.h"

#include <functional>

class QPrinter;

namespace platform::report {

class Document;
class Report;

// Shows the print setup for a printer already set to the report's paper; false when the user
// cancels. The application's dialog service provides it; defaultPrintSetup() is the system's
// print dialog.
using PrintSetup = std::function<bool(QPrinter&)>;
PrintSetup defaultPrintSetup();

enum class PrintResult { Printed, Cancelled };

// Sends a report to a printer chosen in the print setup, or to the file the setup names
// (PDF output included), through the same page painting as every other device.
class PrinterDevice {
public:
    explicit PrinterDevice(PrintSetup setup = defaultPrintSetup()) : m_setup(std::move(setup)) {}

    PrintResult print(const Document& document, const QString& jobName = QStringLiteral("Report")) const;
    // Asks for the setup first, then generates the report whole and prints it.
    PrintResult print(Report& report, const GenerationOptions& options = {}) const;

private:
    bool setUp(QPrinter& printer, const QSizeF& pageSizeMm, const QString& jobName) const;
    static void paint(const Document& document, QPrinter& printer);

    PrintSetup m_setup;
};

} // namespace platform::report
