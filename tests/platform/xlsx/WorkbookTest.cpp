// The workbook is checked through an independent reader of the written file.
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/SerialDate.h"
#include "platform/xlsx/WorkbookError.h"
#include "support/TempDir.h"
#include "support/WorkbookReadBack.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform::xlsx;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that can't be opened gives an empty array, which differs from any real contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder holds exactly these names: no temporary file stayed behind.
QStringList entries(const QString& dir) {
    // Hidden files are listed too, so a dot-file left by a save would show; the names are sorted
    // so the lists compare stably.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class WorkbookTest : public ::testing::Test {
protected:
    // Saves into the temporary folder under name and returns the path the book reports, for the
    // reader to open.
    QString saved(Workbook& book, const QString& name = QStringLiteral("book.xlsx")) {
        book.setFileName(dir.file(name));
        book.save();
        return book.fileName();
    }
    TempDir dir;
};

TEST_F(WorkbookTest, CellsComeBackWithTheirTypes) {
    struct Case {
        const char* what;
        std::function<void(Worksheet&, int row)> write;
        const char* type;
        QVariant value;
        const char* format;
    };
    // Each case writes row r of column 0. The reader reports the stored type, the value and the
    // number format.
    const Case cases[] = {
        {"text", [](Worksheet& s, int r) { s.writeText(0, r, QStringLiteral("Relatório & <ações>")); },
         "text", QStringLiteral("Relatório & <ações>"), "General"},
        {"number", [](Worksheet& s, int r) { s.writeNumber(0, r, -1234.5625); }, "float", -1234.5625,
         "General"},
        {"integer", [](Worksheet& s, int r) { s.writeInteger(0, r, 2147483648LL); }, "int", 2147483648LL,
         "General"},
        {"date", [](Worksheet& s, int r) { s.writeDateTime(0, r, 46037); }, "datetime",
         QStringLiteral("2026-01-15T00:00:00"), "dd/mm/yyyy"},
        {"date-time", [](Worksheet& s, int r) { s.writeDateTime(0, r, 46054 + 8.5 / 24); }, "datetime",
         QStringLiteral("2026-02-01T08:30:00"), "dd/mm/yyyy hh:mm:ss"},
        {"a day of 1900 before March", [](Worksheet& s, int r) { s.writeDateTime(0, r, 2); }, "datetime",
         QStringLiteral("1900-01-01T00:00:00"), "dd/mm/yyyy"},
        {"later text replaces a number",
         [](Worksheet& s, int r) {
             // Writing the same cell twice keeps only the last write, and its type changes with
             // it.
             s.writeNumber(0, r, 1);
             s.writeText(0, r, QStringLiteral("x"));
         },
         "text", QStringLiteral("x"), "General"},
    };
    Workbook book;
    // Every case goes to sheet 0, which a new workbook already has.
    for (int row = 0; row < int(std::size(cases)); ++row)
        cases[row].write(book.worksheet(0), row);
    const QList<ReadSheet> sheets = readWorkbook(saved(book));
    ASSERT_EQ(sheets.size(), 1);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].what);
        // 2147483648 is one past the signed 32-bit maximum, so the "int" case also shows the
        // integer is stored without narrowing.
        const ReadCell* cell = sheets[0].at(0, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, QString::fromLatin1(cases[row].type));
        EXPECT_EQ(cell->value, cases[row].value);
        EXPECT_EQ(cell->numberFormat, QString::fromLatin1(cases[row].format));
    }
}

TEST_F(WorkbookTest, SerialsSkipTheWorkbooksTwentyNinthOfFebruary1900) {
    // The cases show workbookSerial leaving −1, 0 and 1.25 unchanged, taking one off 2 and 60.5,
    // and leaving 61 and later unchanged. So serial 60, the workbook's 29 February 1900, is never
    // produced.
    const struct {
        double days, serial;
    } cases[] = {{-1, -1}, {0, 0}, {1.25, 1.25}, {2, 1}, {60.5, 59.5}, {61, 61}, {46037.75, 46037.75}};
    for (const auto& c : cases)
        EXPECT_EQ(workbookSerial(c.days), c.serial) << c.days;
}

TEST_F(WorkbookTest, EmptyTextLeavesTheCellEmpty) {
    Workbook book;
    // Empty text creates no cell: nothing is found at (0,0), while (1,0) exists.
    book.worksheet(0).writeText(0, 0, QString());
    book.worksheet(0).writeText(1, 0, QStringLiteral("b"));
    const QList<ReadSheet> sheets = readWorkbook(saved(book));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].at(0, 0), nullptr);
    ASSERT_NE(sheets[0].at(1, 0), nullptr);
}

TEST_F(WorkbookTest, SheetsKeepTheirOrderAndNames) {
    Workbook book;
    // A new book has Sheet1, and appending adds Sheet2. Renaming sheet 0 frees the name Sheet1 for
    // sheet 1, and the third sheet reads back as Sheet3.
    book.appendWorksheet();
    book.renameWorksheet(0, QStringLiteral("Relatório"));
    book.appendWorksheet().writeNumber(2, 3, 7);
    book.renameWorksheet(1, QStringLiteral("Sheet1")); // free again after the first was renamed
    const QList<ReadSheet> sheets = readWorkbook(saved(book));
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(sheets[1].name, QStringLiteral("Sheet1"));
    EXPECT_EQ(sheets[2].name, QStringLiteral("Sheet3"));
    // Sheet 0 was only renamed, so it comes back with no cells.
    EXPECT_TRUE(sheets[0].cells.isEmpty());
    ASSERT_NE(sheets[2].at(2, 3), nullptr);
    EXPECT_EQ(sheets[2].at(2, 3)->value, 7);
}

TEST_F(WorkbookTest, NamesASheetCannotTakeAreRefused) {
    Workbook book;
    book.appendWorksheet();
    // The refused names are: empty, 32 characters (31 is accepted below), brackets, colon, star,
    // question mark, either slash, a leading or trailing apostrophe, and SHEET1, which clashes
    // with sheet 0's Sheet1 despite the different case.
    const QString refused[] = {QString(),
                               QString(32, u'a'),
                               QStringLiteral("a[b"),
                               QStringLiteral("a]b"),
                               QStringLiteral("a:b"),
                               QStringLiteral("a*b"),
                               QStringLiteral("a?b"),
                               QStringLiteral("a/b"),
                               QStringLiteral("a\\b"),
                               QStringLiteral("'ab"),
                               QStringLiteral("ab'"),
                               QStringLiteral("SHEET1")};
    for (const QString& name : refused) {
        EXPECT_THROW(book.renameWorksheet(1, name), WorkbookError) << name.toStdString();
        // A refused rename leaves the old name in place.
        EXPECT_EQ(book.worksheet(1).name(), QStringLiteral("Sheet2"));
    }
    EXPECT_NO_THROW(book.renameWorksheet(0, QString(31, u'a')));
    EXPECT_NO_THROW(book.renameWorksheet(1, QStringLiteral("Sheet2"))); // its own name
    // Only sheets 0 and 1 exist, so index 2 and index −1 both throw WorkbookError.
    EXPECT_THROW(book.worksheet(2), WorkbookError);
    EXPECT_THROW(book.renameWorksheet(-1, QStringLiteral("x")), WorkbookError);
}

TEST_F(WorkbookTest, CellsOutsideTheGridAndNumbersNoCellHoldsAreRefused) {
    Worksheet sheet(QStringLiteral("s"));
    // Valid cells run from 0 to maxColumns−1 and from 0 to maxRows−1. A negative index, or one
    // past either end, throws.
    const QPair<int, int> outside[] = {{-1, 0}, {0, -1}, {Worksheet::maxColumns, 0}, {0, Worksheet::maxRows}};
    for (const auto& [column, row] : outside)
        EXPECT_THROW(sheet.writeNumber(column, row, 1), WorkbookError) << column << "," << row;
    EXPECT_NO_THROW(sheet.writeNumber(Worksheet::maxColumns - 1, Worksheet::maxRows - 1, 1));
    // Infinities and NaN are refused both as numbers and as date serials. No refused write leaves
    // a cell behind.
    for (double number : {qInf(), -qInf(), qQNaN()}) {
        EXPECT_THROW(sheet.writeNumber(0, 0, number), WorkbookError) << number;
        EXPECT_THROW(sheet.writeDateTime(0, 0, number), WorkbookError) << number;
    }
    EXPECT_EQ(sheet.cell(0, 0), nullptr);
}

TEST_F(WorkbookTest, ColumnWidthsAreWrittenAndCutToTheWidest) {
    Workbook book;
    Worksheet& sheet = book.worksheet(0);
    EXPECT_EQ(sheet.columnWidth(0), Worksheet::defaultColumnWidth);
    sheet.setColumnWidth(0, 23);
    sheet.setColumnWidth(2, 35);
    // Widths above 255 are cut to 255. Column 1 was never set, so it keeps the default and is
    // absent from the file.
    sheet.setColumnWidth(3, 1000);
    EXPECT_EQ(sheet.columnWidth(3), 255);
    sheet.writeText(0, 0, QStringLiteral("a"));
    const QList<ReadSheet> sheets = readWorkbook(saved(book));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].widths, (QMap<int, double>{{0, 23}, {2, 35}, {3, 255}}));
}

TEST_F(WorkbookTest, ClearDropsCellsAndWidths) {
    Workbook book;
    book.worksheet(0).writeText(0, 0, QStringLiteral("old"));
    book.worksheet(0).setColumnWidth(0, 40);
    // Clearing resets widths to the default as well as removing cells, so later writes start on an
    // empty sheet.
    book.worksheet(0).clear();
    EXPECT_TRUE(book.worksheet(0).cells().empty());
    EXPECT_EQ(book.worksheet(0).columnWidth(0), Worksheet::defaultColumnWidth);
    book.worksheet(0).writeText(1, 1, QStringLiteral("new"));
    const QList<ReadSheet> sheets = readWorkbook(saved(book));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].cells.size(), 1);
    EXPECT_TRUE(sheets[0].widths.isEmpty());
}

TEST_F(WorkbookTest, SavingReplacesTheFileWhateverItsExtension) {
    // The name has no .xlsx extension and is used exactly as given. The existing file is replaced,
    // and no other file appears in the folder.
    const QString path = dir.file(QStringLiteral("report"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    Workbook book;
    book.worksheet(0).writeText(0, 0, QStringLiteral("new"));
    saved(book, QStringLiteral("report"));
    const QList<ReadSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].at(0, 0)->value, QStringLiteral("new"));
    EXPECT_EQ(entries(dir.file(QString())), QStringList{QStringLiteral("report")});
}

TEST_F(WorkbookTest, AFailedSaveLeavesTheOldFileAndNoTemporaryOne) {
    const QString path = dir.file(QStringLiteral("book.xlsx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    Workbook book;
    // More than a cell can hold: the writer refuses it while writing the file.
    book.worksheet(0).writeText(0, 0, QString(40000, u'x'));
    book.setFileName(path);
    EXPECT_THROW(book.save(), WorkbookError);
    // After the failed save the old bytes are unchanged, and the folder holds only that file.
    EXPECT_EQ(contents(path), QByteArray("old contents"));
    EXPECT_EQ(entries(dir.file(QString())), QStringList{QStringLiteral("book.xlsx")});
}

TEST_F(WorkbookTest, SavingWhereNoFileCanBeMadeFails) {
    Workbook book;
    // A path inside a folder that doesn't exist, and an empty path, both throw, and neither leaves
    // a file behind.
    for (const QString& path : {dir.file(QStringLiteral("missing/book.xlsx")), QString()}) {
        book.setFileName(path);
        EXPECT_THROW(book.save(), WorkbookError) << path.toStdString();
    }
    EXPECT_TRUE(entries(dir.file(QString())).isEmpty());
}

} // namespace
