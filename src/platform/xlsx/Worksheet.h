#pragma once
#include <QString>

#include <map>
#include <utility>
#include <variant>

namespace platform::xlsx {

// A date-time cell: days since 1899-12-30, the time as the fraction.
struct DateTimeCell {
    double days = 0;
    bool operator==(const DateTimeCell&) const = default;
};

// What a cell holds; a cell never written holds nothing and is absent.
using CellValue = std::variant<QString, double, qint64, DateTimeCell>;

// One sheet of a workbook kept in memory: typed cells by zero-based column and row, and the
// widths of the columns that were given one. Writing outside the sheet's grid, or a number or
// date-time that is infinite or NaN, throws WorkbookError.
class Worksheet {
public:
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;
    // The width, in characters, of a column nobody sized.
    static constexpr double defaultColumnWidth = 8.43;
    // The widest a column can be; a wider width is cut to it.
    static constexpr double maxColumnWidth = 255;

    explicit Worksheet(const QString& name) : m_name(name) {}

    QString name() const { return m_name; }

    // Drops every cell and every column width.
    void clear();

    void writeText(int column, int row, const QString& text);
    void writeNumber(int column, int row, double number);
    void writeInteger(int column, int row, qint64 number);
    void writeDateTime(int column, int row, double days);

    double columnWidth(int column) const;
    void setColumnWidth(int column, double width);

    // Nullptr when the cell was never written.
    const CellValue* cell(int column, int row) const;
    // Ordered by row, then column.
    const std::map<std::pair<int, int>, CellValue>& cells() const { return m_cells; }
    const std::map<int, double>& columnWidths() const { return m_widths; }

private:
    friend class Workbook; // renames, keeping the names of a workbook apart
    void write(int column, int row, CellValue value);

    QString m_name;
    std::map<std::pair<int, int>, CellValue> m_cells; // (row, column)
    std::map<int, double> m_widths;
};

} // namespace platform::xlsx
