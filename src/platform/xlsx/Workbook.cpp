/*
 * Keeps the worksheets in order, checks worksheet names, and saves by writing the whole workbook
 * through writeXlsxFile into a temporary file that replaces the target only once it is written.
 */
#include "platform/xlsx/Workbook.h"

#include "platform/core/FileReplacement.h"
#include "platform/xlsx/WorkbookError.h"
#include "platform/xlsx/XlsxFile.h"

namespace platform::xlsx {

namespace {

// The name limits are checked in the order below, and the first broken one sets the message.
constexpr int maxNameLength = 31;

// Empty string for an acceptable name, otherwise the message for the first limit it breaks.
QString nameFault(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("A worksheet needs a name");
    if (name.size() > maxNameLength)
        return QStringLiteral("The worksheet name \"%1\" is longer than %2 characters")
            .arg(name)
            .arg(maxNameLength);
    for (QChar c : QStringLiteral("[]:*?/\\"))
        if (name.contains(c)) return QStringLiteral("The worksheet name \"%1\" holds \"%2\"").arg(name, c);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("The worksheet name \"%1\" begins or ends with an apostrophe").arg(name);
    return {};
}

} // namespace

Workbook::Workbook() {
    m_sheets.emplace_back(QStringLiteral("Sheet1"));
}

Worksheet& Workbook::worksheet(int index) {
    // The const overload holds the single index check, and this one shares it.
    return const_cast<Worksheet&>(std::as_const(*this).worksheet(index));
}

const Worksheet& Workbook::worksheet(int index) const {
    if (index < 0 || index >= worksheetCount())
        throw WorkbookError(QStringLiteral("The workbook has no worksheet %1").arg(index));
    return m_sheets[size_t(index)];
}

Worksheet& Workbook::appendWorksheet() {
    // Counting starts at the sheet count plus one: with "Sheet1" and "Sheet3" the count is 2,
    // "Sheet3" is taken, so the new sheet is "Sheet4".
    int number = worksheetCount() + 1;
    // An except of -1 matches no index, so every sheet is compared.
    while (nameTaken(QStringLiteral("Sheet%1").arg(number), -1))
        ++number;
    return m_sheets.emplace_back(QStringLiteral("Sheet%1").arg(number));
}

void Workbook::renameWorksheet(int index, const QString& name) {
    // The index is checked first, so a bad index throws before the name is judged.
    Worksheet& sheet = worksheet(index);
    if (const QString fault = nameFault(name); !fault.isEmpty()) throw WorkbookError(fault);
    // The sheet's own index is skipped, so renaming "Data" to "DATA" is allowed.
    if (nameTaken(name, index))
        throw WorkbookError(QStringLiteral("Another worksheet is named \"%1\"").arg(name));
    sheet.m_name = name;
}

bool Workbook::nameTaken(const QString& name, int except) const {
    for (int i = 0; i < worksheetCount(); ++i)
        if (i != except && m_sheets[size_t(i)].name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Workbook::save() const {
    if (m_fileName.isEmpty()) throw WorkbookError(QStringLiteral("The workbook has no file name"));
    // FileReplacement pairs the target with a temporary path written beside it.
    FileReplacement file(m_fileName);
    if (!file.open())
        throw WorkbookError(
            QStringLiteral("Cannot write the workbook %1: %2").arg(m_fileName, file.errorString()));
    // If writing throws, commit never runs and the target is not touched.
    writeXlsxFile(*this, file.temporaryPath());
    if (!file.commit())
        throw WorkbookError(
            QStringLiteral("Cannot write the workbook %1: %2").arg(m_fileName, file.errorString()));
}

} // namespace platform::xlsx
