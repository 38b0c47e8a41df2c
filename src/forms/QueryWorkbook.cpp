/*
 * Writes a query's rows into a worksheet with each cell typed by its field's type. writeSheet
 * reads records by index, and write builds a two-sheet workbook around it and saves it.
 */
#include "forms/QueryWorkbook.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/xlsx/Workbook.h"

using platform::db::Field;
using platform::db::FieldType;
using platform::xlsx::Worksheet;

const QString QueryWorkbook::sheetName = QStringLiteral("Relatório");

namespace {

// A null becomes 0 for the numeric and date-time types. Every other type goes through the field's
// display text.
void writeField(Worksheet& sheet, int column, int row, const Field& field, int record) {
    const platform::Variant value = field.valueAt(record);
    switch (field.dataType()) {
    case FieldType::Float:
        sheet.writeNumber(column, row, value.isNull() ? 0.0 : value.toDouble());
        break;
    case FieldType::Integer:
        sheet.writeInteger(column, row, value.isNull() ? 0 : value.toInt64());
        break;
    case FieldType::DateTime:
        sheet.writeDateTime(column, row, value.isNull() ? 0.0 : value.toDateTime());
        break;
    default:
        sheet.writeText(column, row, field.displayTextAt(record));
        break;
    }
}

} // namespace

void QueryWorkbook::writeSheet(Worksheet& sheet, const platform::db::Query& query) {
    // Checked before any cell is written, so a closed query leaves the sheet untouched.
    if (!query.active())
        throw platform::db::DatabaseError(
            QStringLiteral("Cannot perform this operation on a closed dataset"));
    const QList<Field*> fields = query.fields();
    for (int c = 0; c < fields.size(); ++c)
        sheet.writeText(c, 0, fields[c]->name());
    // Record r goes to row r + 1, because row 0 holds the field names.
    for (int record = 0; record < query.recordCount(); ++record)
        for (int c = 0; c < fields.size(); ++c)
            writeField(sheet, c, record + 1, *fields[c], record);
}

void QueryWorkbook::write(const platform::db::Query& query, const QString& path) {
    platform::xlsx::Workbook workbook;
    // The first sheet is renamed before the second is appended, so the rows go to the named sheet
    // and the second sheet stays empty.
    workbook.renameWorksheet(0, sheetName);
    workbook.appendWorksheet();
    writeSheet(workbook.worksheet(0), query);
    workbook.setFileName(path);
    workbook.save();
}
