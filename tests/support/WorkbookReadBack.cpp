/*
 * Runs an openpyxl script under /usr/bin/python3 that prints each sheet's non-empty cells and
 * custom column widths as JSON, then parses that output into ReadSheet values keyed by zero-based
 * (row, column). The script takes the file's padding off the widths so they compare with the
 * widths the writer was given. For example, a stored 10.71 gives round(74.97) = 75, minus 5,
 * divided by 7, which is 10.0.
 */
#include "support/WorkbookReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Widths come back with the file's padding of five pixels of a seven-pixel digit; the script
// takes it off again.
const char* const readerScript = R"(
import sys, json, datetime, openpyxl
from openpyxl.utils import column_index_from_string
book = openpyxl.load_workbook(open(sys.argv[1], 'rb'))  # a file object: any extension
sheets = []
for ws in book.worksheets:
    cells = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            if isinstance(v, datetime.datetime):
                t, v = 'datetime', v.isoformat()
            elif isinstance(v, datetime.time):
                t, v = 'time', v.isoformat()
            elif isinstance(v, bool):
                t = 'bool'
            elif isinstance(v, int):
                t = 'int'
            elif isinstance(v, float):
                t = 'float'
            else:
                t, v = 'text', str(v)
            cells.append({'row': c.row - 1, 'col': c.column - 1, 'type': t, 'value': v,
                          'format': c.number_format})
    widths = {}
    for key, dim in ws.column_dimensions.items():
        if dim.customWidth and dim.width:
            widths[column_index_from_string(key) - 1] = round((round(dim.width * 7) - 5) / 7, 2)
    sheets.append({'name': ws.title, 'cells': cells, 'widths': widths})
print(json.dumps(sheets))
)";

} // namespace

// Scans every key for the largest row: cells at (0,0) and (4,2) give 5, and an empty sheet gives
// 0.
int ReadSheet::rowCount() const {
    int count = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        count = std::max(count, it.key().first + 1);
    return count;
}

const ReadCell* ReadSheet::at(int column, int row) const {
    // The arguments come column first, but the key is (row, column).
    const auto it = cells.constFind({row, column});
    return it == cells.cend() ? nullptr : &it.value();
}

QList<ReadSheet> readWorkbook(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(readerScript), path});
    // A script that cannot load the file exits non-zero, and that fails the calling test with the
    // script's standard error.
    reader.waitForFinished(60000);
    const QByteArray output = reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    QList<ReadSheet> sheets;
    // Output that is not a JSON array yields no sheets, with no failure added.
    for (const QJsonValue sheetValue : QJsonDocument::fromJson(output).array()) {
        const QJsonObject sheetObject = sheetValue.toObject();
        ReadSheet sheet;
        sheet.name = sheetObject[QStringLiteral("name")].toString();
        for (const QJsonValue cellValue : sheetObject[QStringLiteral("cells")].toArray()) {
            const QJsonObject c = cellValue.toObject();
            sheet.cells.insert({c[QStringLiteral("row")].toInt(), c[QStringLiteral("col")].toInt()},
                               {c[QStringLiteral("type")].toString(), c[QStringLiteral("value")].toVariant(),
                                c[QStringLiteral("format")].toString()});
        }
        const QJsonObject widths = sheetObject[QStringLiteral("widths")].toObject();
        // json.dumps writes the integer column keys as strings, hence toInt on each key.
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key().toInt(), it.value().toDouble());
        sheets.append(sheet);
    }
    return sheets;
}
