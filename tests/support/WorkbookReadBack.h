#pragma once
// Reads a written workbook back through an independent reader (openpyxl, run by /usr/bin/python3),
// so that tests check what a spreadsheet application would find in the file, not our own model.
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

struct ReadCell {
    // "text", "int", "float", "datetime" (ISO text "2026-01-15T08:30:00") or "time".
    QString type;
    QVariant value;
    QString numberFormat;
};

struct ReadSheet {
    QString name;
    QMap<QPair<int, int>, ReadCell> cells; // (row, column), zero-based; empty cells are absent
    QMap<int, double> widths;              // zero-based column -> width in characters, as given
    int rowCount() const;                  // one past the last row holding a cell
    const ReadCell* at(int column, int row) const;
};

// The worksheets of the file in order. Fails the calling test (and returns nothing) when the
// reader cannot open it as a workbook.
QList<ReadSheet> readWorkbook(const QString& path);
