#pragma once
#include "platform/report/Generator.h"
#include "platform/report/OutputFileName.h"

#include <QString>

class QIODevice;

namespace platform::report {

class Document;
class Report;

// Writes a report to a PDF file without asking anything: fonts embedded as subsets, text that
// can be searched and copied, pages the size the report laid out. Failures throw ReportError,
// a write that did not reach the file among them.
class PdfFileDevice {
public:
    // The file is written at exactly the path given.
    explicit PdfFileDevice(const QString& fileName = resolveOutputFileName(defaultOutputFileName));

    QString fileName() const { return m_fileName; }
    void print(const Document& document, const QString& title = QStringLiteral("Report")) const;
    // Generates the report whole, then writes it.
    void print(Report& report, const GenerationOptions& options = {}) const;

    // Writes the document as a PDF into out, which must be open for writing, and returns the
    // number of bytes written. Throws ReportError when the painter or the device fails, the
    // output being incomplete then.
    static qint64 write(const Document& document, QIODevice& out,
                        const QString& title = QStringLiteral("Report"));

private:
    QString m_fileName;
};

} // namespace platform::report
