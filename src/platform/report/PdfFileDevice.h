#pragma once
#include "platform/report/Generator.h"
#include "platform/report/OutputFileName.h"

#include <QString>

namespace platform::report {

class Document;
class Report;

// Writes a report to a PDF file without asking anything: fonts embedded as subsets, text that
// can be searched and copied, pages the size the report laid out. Failures throw ReportError.
class PdfFileDevice {
public:
    explicit PdfFileDevice(const QString& fileName = defaultOutputFileName);

    QString fileName() const { return m_fileName; }
    void print(const Document& document, const QString& title = QStringLiteral("Report")) const;
    // Generates the report whole, then writes it.
    void print(Report& report, const GenerationOptions& options = {}) const;

private:
    QString m_fileName;
};

} // namespace platform::report
