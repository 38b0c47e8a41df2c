/*
 * Writes a Workbook to an .xlsx file with libxlsxwriter. A handle that closes the writer on every
 * exit path owns it. SheetWriter creates the two date formats once and then adds each worksheet in
 * order, writing column widths and then cells, with each cell's type choosing its overload. Each
 * library error becomes a WorkbookError.
 */
#include "platform/xlsx/XlsxFile.h"

#include "platform/xlsx/SerialDate.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/WorkbookError.h"

#include <QFile>
#include <cmath>
#include <memory>
#include <xlsxwriter.h>

namespace platform::xlsx {

namespace {

// Closing writes the file; a workbook dropped on an error path is closed into the temporary file
// that the caller then removes.
struct WorkbookCloser {
    // workbook_close also frees the writer, so each handle must be closed exactly once.
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};
using WriterHandle = std::unique_ptr<lxw_workbook, WorkbookCloser>;

// Turns a library error code into a WorkbookError that names what was being written.
void check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw WorkbookError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

// The two formats belong to the workbook and are shared by every sheet it writes.
class SheetWriter {
public:
    explicit SheetWriter(lxw_workbook* workbook)
        : m_workbook(workbook), m_date(workbook_add_format(workbook)),
          m_dateTime(workbook_add_format(workbook)) {
        // A whole day shows only the date; any time of day uses the second format with hours,
        // minutes and seconds.
        format_set_num_format(m_date, "dd/mm/yyyy");
        format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm:ss");
    }

    void write(const Worksheet& sheet) {
        const QByteArray name = sheet.name().toUtf8();
        // The library may refuse a sheet, and then it returns null.
        lxw_worksheet* target = workbook_add_worksheet(m_workbook, name.constData());
        if (!target) throw WorkbookError(QStringLiteral("Cannot add the worksheet \"%1\"").arg(sheet.name()));
        // Widths go in before cells, one column at a time, with no format.
        for (const auto& [column, width] : sheet.columnWidths())
            check(worksheet_set_column(target, lxw_col_t(column), lxw_col_t(column), width, nullptr),
                  QStringLiteral("Column width"));
        for (const auto& [position, value] : sheet.cells()) {
            // Plain variables, not a structured binding: the lambda below captures them.
            const lxw_row_t row = lxw_row_t(position.first);
            const lxw_col_t column = lxw_col_t(position.second);
            // std::visit picks the writeCell overload that matches the cell's type.
            check(std::visit([&](const auto& v) { return writeCell(target, row, column, v); }, value),
                  QStringLiteral("Cell (%1, %2) of \"%3\"").arg(column).arg(row).arg(sheet.name()));
        }
    }

private:
    lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return worksheet_write_string(sheet, row, column, utf8.constData(), nullptr);
    }
    lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double number) {
        return worksheet_write_number(sheet, row, column, number, nullptr);
    }
    lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, qint64 number) {
        // Integers are stored as doubles, the only number type written, so magnitudes above 2^53
        // are rounded.
        return worksheet_write_number(sheet, row, column, double(number), nullptr);
    }
    lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const DateTimeCell& date) {
        // 45000.0 counts as a whole day and gets the date format; 45000.5 gets the date-time
        // format.
        const bool wholeDay = date.days == std::floor(date.days);
        // workbookSerial moves days in January and February 1900 down by one to match the
        // workbook's count.
        return worksheet_write_number(sheet, row, column, workbookSerial(date.days),
                                      wholeDay ? m_date : m_dateTime);
    }

    lxw_workbook* m_workbook;
    lxw_format* m_date;
    lxw_format* m_dateTime;
};

} // namespace

void writeXlsxFile(const Workbook& workbook, const QString& path) {
    // encodeName gives the file name in the system's local encoding.
    const QByteArray fileName = QFile::encodeName(path);
    WriterHandle writer(workbook_new(fileName.constData()));
    if (!writer) throw WorkbookError(QStringLiteral("Cannot start the workbook %1").arg(path));
    // The formats must exist before any sheet is written.
    SheetWriter sheets(writer.get());
    for (int i = 0; i < workbook.worksheetCount(); ++i)
        sheets.write(workbook.worksheet(i));
    // release() hands the writer to this close, so the handle does not close it a second time; an
    // exception earlier in the function leaves the closing to the handle.
    check(workbook_close(writer.release()), QStringLiteral("Cannot write the workbook %1").arg(path));
}

} // namespace platform::xlsx
