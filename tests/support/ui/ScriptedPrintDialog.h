#pragma once
#include "platform/ui/PrintDialogService.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <optional>

namespace platform::ui {

// A print setup for tests: records what each request was set up with and answers it without a
// dialog, by printing to a PDF file or by cancelling. It cancels until told otherwise, so that no
// test ever reaches a real printer.
class ScriptedPrintDialog final : public PrintDialogService {
public:
    struct Request {
        QString documentName;
        QSizeF paperSizeMm;
        QPageLayout::Orientation orientation;
    };

    bool setUp(QPrinter& printer) override;

    void answerPrintToPdf(const QString& path) { m_pdfPath = path; }
    void answerCancel() { m_pdfPath.reset(); }

    const QList<Request>& requests() const { return m_requests; }

private:
    QList<Request> m_requests;
    std::optional<QString> m_pdfPath;
};

} // namespace platform::ui
