#include "platform/report/PdfFileDevice.h"

#include "platform/report/Document.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>

namespace platform::report {

namespace {
// Enough for crisp lines and exact text placement; the file stays small since text stays text.
constexpr int pdfResolution = 1200;
} // namespace

PdfFileDevice::PdfFileDevice(const QString& fileName) : m_fileName(resolveOutputFileName(fileName)) {}

void PdfFileDevice::print(const Document& document, const QString& title) const {
    const QString path = QFileInfo(m_fileName).absoluteFilePath();
    if (!QFileInfo(path).dir().exists())
        throw ReportError(
            QObject::tr("A pasta do arquivo %1 não existe.").arg(QDir::toNativeSeparators(path)));
    QPdfWriter writer(path);
    writer.setResolution(pdfResolution);
    writer.setTitle(title);
    writer.setCreator(title);
    paintDocument(document, writer);
}

void PdfFileDevice::print(Report& report, const GenerationOptions& options) const {
    Document document;
    Generator(report, document, options).generateAll();
    print(document, report.jobName());
}

} // namespace platform::report
