#pragma once
#include "platform/xlsx/Worksheet.h"

#include <QString>
#include <vector>

namespace platform::xlsx {

// A workbook kept in memory and written whole as an Office Open XML workbook (.xlsx), which the
// usual spreadsheet applications open. A new workbook holds one empty worksheet, "Sheet1".
class Workbook {
public:
    Workbook();

    int worksheetCount() const { return int(m_sheets.size()); }
    // Throws WorkbookError when there is no worksheet at index.
    Worksheet& worksheet(int index);
    const Worksheet& worksheet(int index) const;
    // A new empty worksheet after the last one, named "SheetN" with the first N free.
    Worksheet& appendWorksheet();
    // Throws WorkbookError when the name is empty, longer than 31 characters, holds one of
    // [ ] : * ? / \, begins or ends with an apostrophe, or is another worksheet's name in any case.
    void renameWorksheet(int index, const QString& name);

    // The path save() writes to.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& path) { m_fileName = path; }

    // Writes the workbook to fileName(), whatever its extension, replacing a file there. It is
    // written beside the target under a temporary name and renamed into place once complete, so a
    // failure leaves the target as it was. Throws WorkbookError.
    void save() const;

private:
    bool nameTaken(const QString& name, int except) const;

    std::vector<Worksheet> m_sheets;
    QString m_fileName;
};

} // namespace platform::xlsx
