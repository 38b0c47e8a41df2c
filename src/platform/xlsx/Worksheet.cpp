/*
 * Keeps a sheet's cells in a map keyed by (row, column) and its column widths in a map by column.
 * Each write checks position and, for numbers and date-times, finiteness before storing, so the
 * maps only hold cells inside the grid.
 */
#include "platform/xlsx/Worksheet.h"

#include "platform/xlsx/WorkbookError.h"

#include <algorithm>
#include <cmath>

namespace platform::xlsx {

namespace {

void requireColumn(int column) {
    // Columns are zero-based, so the last allowed is maxColumns - 1.
    if (column < 0 || column >= Worksheet::maxColumns)
        throw WorkbookError(QStringLiteral("Column %1 is outside the worksheet").arg(column));
}

// A workbook has no infinity and no NaN: written as they are, they would spoil the file.
void requireFinite(double number) {
    // Integers need no such check, so writeInteger skips it.
    if (!std::isfinite(number)) throw WorkbookError(QStringLiteral("A cell cannot hold %1").arg(number));
}

} // namespace

void Worksheet::clear() {
    m_cells.clear();
    // Widths are dropped too, so every column falls back to the default width.
    m_widths.clear();
}

void Worksheet::write(int column, int row, CellValue value) {
    requireColumn(column);
    if (row < 0 || row >= maxRows)
        throw WorkbookError(QStringLiteral("Row %1 is outside the worksheet").arg(row));
    // Row before column in the key, so cells() runs row by row; writing a cell again replaces its
    // value, whatever type it held.
    m_cells.insert_or_assign({row, column}, std::move(value));
}

void Worksheet::writeText(int column, int row, const QString& text) {
    // Text needs only the position check.
    write(column, row, text);
}

void Worksheet::writeNumber(int column, int row, double number) {
    requireFinite(number);
    write(column, row, number);
}

void Worksheet::writeInteger(int column, int row, qint64 number) {
    write(column, row, number);
}

void Worksheet::writeDateTime(int column, int row, double days) {
    requireFinite(days);
    // Wrapped in DateTimeCell so the writer can tell a date from a plain number.
    write(column, row, DateTimeCell{days});
}

double Worksheet::columnWidth(int column) const {
    const auto it = m_widths.find(column);
    // A column that was never sized reports defaultColumnWidth, though it has no entry in the map.
    return it == m_widths.end() ? defaultColumnWidth : it->second;
}

void Worksheet::setColumnWidth(int column, double width) {
    requireColumn(column);
    // Out-of-range widths are clamped, not rejected: 300 becomes 255 and -1 becomes 0.
    m_widths[column] = std::clamp(width, 0.0, maxColumnWidth);
}

const CellValue* Worksheet::cell(int column, int row) const {
    // Nullptr is the only answer for an empty cell; there is no empty value.
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

} // namespace platform::xlsx
