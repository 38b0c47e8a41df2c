/*
 * Thin steps behind the report form's exports. Each one throws on failure and leaves the messages
 * to its caller. mayReplace is the only one that asks the user anything.
 */
#include "forms/ReportExport.h"

#include "forms/QueryWorkbook.h"
#include "forms/TextTypedSheet.h"
#include "platform/core/FileReplacement.h"
#include "platform/db/Query.h"
#include "platform/report/OutputFileName.h"
#include "platform/report/PdfFileDevice.h"
#include "platform/report/ReportError.h"
#include "platform/ui/FileOpenerService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/WaitCursor.h"
#include "platform/xlsx/Workbook.h"

#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

using namespace platform::ui;

namespace report_export {

// Short-circuits, so the question is asked only when a file already exists at path.
bool mayReplace(const QString& path) {
    return !QFileInfo::exists(path) ||
           messageService().warning(QStringLiteral("Warning"),
                                    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o "
                                                   "arquivo existente?"),
                                    MessageButton::Yes | MessageButton::No) == MessageButton::Yes;
}

// Reuses the caller's workbook. The first sheet is cleared first, so rows from an earlier export
// do not remain, and the result has the same layout as QueryWorkbook::write.
void writeQueryWorkbook(platform::xlsx::Workbook& xls, platform::db::Query& query, const QString& path) {
    xls.worksheet(0).clear();
    xls.setFileName(path);
    xls.appendWorksheet();
    xls.renameWorksheet(0, QueryWorkbook::sheetName);
    // writeSheet reads by record index. Moving to the first and then the last record only sets
    // where the caller finds the query afterwards.
    query.first();
    QueryWorkbook::writeSheet(xls.worksheet(0), query);
    query.last(); // after the last record, as a reading loop leaves it
    xls.save();
}

void writeTextTypedWorkbook(platform::db::Query& query, const QString& path, int columns) {
    platform::xlsx::Workbook workbook;
    {
        // The wait cursor is scoped to filling the sheet and ends before saving starts.
        const WaitCursor wait;
        writeTextTypedSheet(workbook.worksheet(0), query, columns);
    }
    workbook.setFileName(path);
    workbook.save();
}

bool writePdf(platform::report::Report& report, const QString& path,
              const std::function<bool(const QString& target)>& confirmReplace) {
    // Everything after this point, including the question and the error text, uses the resolved
    // name rather than the path given.
    const QString target = platform::report::resolveOutputFileName(path);
    platform::FileReplacement file(target);
    const auto failed = [&] {
        return platform::report::ReportError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target, file.errorString()));
    };
    // The target is opened before confirmReplace is asked, so a target that cannot be replaced
    // fails without a question. Declining after this returns false without committing, so the
    // target is left as it was.
    if (!file.open()) throw failed();
    if (!confirmReplace(target)) return false;
    // Printing goes to the temporary file; only commit puts it in place of the target.
    platform::report::PdfFileDevice(file.temporaryPath()).print(report);
    if (!file.commit()) throw failed();
    return true;
}

void openWithDesktop(const QString& fileName) {
    if (!fileOpenerService().openFile(fileName))
        throw std::runtime_error("no application opens " + fileName.toStdString());
}

void openWithOfficeSuite(const QString& fileName) {
    // A file URL, never a bare path: nothing in the name can read as an option of the suite.
    const QString url =
        QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toString(QUrl::FullyEncoded);
    if (!fileOpenerService().startProgram(QStringLiteral("soffice"), {QStringLiteral("--calc"), url}))
        throw std::runtime_error("the office suite does not start");
}

} // namespace report_export
