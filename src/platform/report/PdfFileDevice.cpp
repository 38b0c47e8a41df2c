#include "platform/report/PdfFileDevice.h"

#include "platform/report/Document.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace platform::report {

namespace {

// Enough for crisp lines and exact text placement; the file stays small since text stays text.
constexpr int pdfResolution = 1200;

// Passes the PDF writer's bytes on to the output and keeps the first failure, which the writer
// itself drops: a full disk would otherwise end in a truncated file reported as written.
class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QIODevice& out) : m_out(out) { open(QIODevice::WriteOnly); }

    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (m_failed) return -1;
        for (qint64 done = 0; done < size;) {
            const qint64 count = m_out.write(data + done, size - done);
            if (count <= 0) {
                m_failed = true;
                setErrorString(m_out.errorString());
                return -1;
            }
            done += count;
        }
        m_written += size;
        return size;
    }

private:
    QIODevice& m_out;
    bool m_failed = false;
    qint64 m_written = 0;
};

ReportError writeFailure(const QString& reason) {
    return ReportError(QObject::tr("Não foi possível gravar o arquivo PDF: %1").arg(reason));
}

} // namespace

PdfFileDevice::PdfFileDevice(const QString& fileName) : m_fileName(fileName) {}

qint64 PdfFileDevice::write(const Document& document, QIODevice& out, const QString& title) {
    CheckedOutput checked(out);
    {
        QPdfWriter writer(&checked);
        writer.setResolution(pdfResolution);
        writer.setTitle(title);
        writer.setCreator(title);
        paintDocument(document, writer);
    }
    if (checked.failed()) throw writeFailure(checked.errorString());
    return checked.written();
}

void PdfFileDevice::print(const Document& document, const QString& title) const {
    const QString path = QFileInfo(m_fileName).absoluteFilePath();
    if (!QFileInfo(path).dir().exists())
        throw ReportError(
            QObject::tr("A pasta do arquivo %1 não existe.").arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw writeFailure(file.errorString());
    const qint64 written = write(document, file, title);
    // What the file still buffers fails only when it goes to the disk.
    if (!file.flush()) throw writeFailure(file.errorString());
    if (file.size() != written)
        throw writeFailure(QObject::tr("o arquivo tem %1 de %2 bytes").arg(file.size()).arg(written));
}

void PdfFileDevice::print(Report& report, const GenerationOptions& options) const {
    Document document;
    Generator(report, document, options).generateAll();
    print(document, report.jobName());
}

} // namespace platform::report
