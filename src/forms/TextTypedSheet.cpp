/*
 * Walks the query record by record and writes each cell by what its string reads as, widening
 * columns as longer titles and values appear.
 */
#include "forms/TextTypedSheet.h"

#include "platform/core/TextConversion.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/xlsx/Worksheet.h"

using platform::db::Field;
using platform::xlsx::Worksheet;

namespace {

// Only ever widens. Example: a column 8 wide and a 12-character value with margin 10 becomes 22
// wide; a column 15 wide stays as it is.
void widen(Worksheet& sheet, int column, qsizetype length, int margin) {
    if (sheet.columnWidth(column) < double(length)) sheet.setColumnWidth(column, double(length + margin));
}

void writeValue(Worksheet& sheet, int column, int row, const Field& field) {
    const QString text = field.asString();
    // A number is tried before a date, and text is written only when neither reading succeeds.
    if (platform::textToFloat(text))
        sheet.writeNumber(column, row, field.value().toDouble());
    else if (platform::textToDateTime(text))
        sheet.writeDateTime(column, row, field.value().toDateTime());
    else
        sheet.writeText(column, row, text);
}

} // namespace

void writeTextTypedSheet(Worksheet& sheet, platform::db::Query& query, int columnCount) {
    // 0 means every field. The count is checked after first(), so too many columns throws before
    // anything is written.
    const int columns = columnCount == 0 ? query.fieldCount() : columnCount;
    query.first();
    if (columns > query.fieldCount())
        throw platform::db::DatabaseError(
            QStringLiteral("The query has %1 fields, not %2").arg(query.fieldCount()).arg(columns));
    const QList<Field*> fields = query.fields();
    // Titles are written inside the loop on the first record, so a query that is at eof
    // immediately writes no cells at all.
    for (int row = 1; !query.eof(); ++row) {
        for (int c = 0; c < columns; ++c) {
            const Field& field = *fields[c];
            if (row == 1) {
                widen(sheet, c, field.name().size(), 3);
                sheet.writeText(c, 0, field.name());
            }
            // A null skips widening but still goes through writeValue.
            if (!field.isNull()) widen(sheet, c, field.asString().size(), 10);
            writeValue(sheet, c, row, field);
        }
        query.next();
    }
}
