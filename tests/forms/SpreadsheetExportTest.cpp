// The report form's two spreadsheet exports, their boxes and the opening of the written workbook,
// read back by an independent reader.
#include "forms/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"
#include "support/WorkbookReadBack.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using platform::db::Query;
using platform::ui::MessageButton;
using platform::ui::MessageKind;
using platform::ui::ScriptedDialogs;

namespace {

// The one box exportar_excel2 shows for each failure in
// Excel2FailuresShowTheErrorBoxAndLeaveNoFile; it is compared whole, so any change of wording must
// be made here too.
const QString errorText = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
// The warning exportar_excel shows when the target already exists; the "\r\n" between the two
// sentences is part of the exact comparison.
const QString replaceText =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");

// Returns the file's bytes, or an empty array when it cannot be opened, so a missing file compares
// as empty instead of failing inside the helper.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file. ASSERT_TRUE in a void helper only returns from the helper, so the
// calling test goes on after a failed open.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Each test gets a fresh server from ServerFixture, its own scripted dialogs and a form. dialogs
// is declared before form, so it is built first and destroyed last.
class SpreadsheetExportTest : public ServerFixture {
protected:
    // The base SetUp runs first. mkpath then creates the export folder before any export, because
    // the failure and error tests expect exactly what entries() lists in it.
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(out));
    }
    // Builds a Query on the Data_Base connection. open = false returns it closed, which is how the
    // failure test hands exportar_excel2 an unopened query. The unique_ptr lets a test pass *q and
    // check eof afterwards.
    std::unique_ptr<Query> query(const QString& sql, bool open = true) {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(sql);
        if (open) q->open();
        return q;
    }
    // The exports go to a folder of their own, beside the server's file.
    QString file(const QString& name) const { return out + u'/' + name; }
    // Lists everything in the folder, hidden entries included but not . and .., so a leftover
    // temporary file from an export would show up.
    QStringList entries() const {
        return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    ScriptedDialogs dialogs;
    TF_Print_Form5 form;
    // Built from the base fixture's dir, which already exists because base members are initialised
    // before this class's members.
    QString out = dir.file(QStringLiteral("out"));
    // Relies on out being declared above it: members initialise in declaration order, so moving
    // this line up would build target from an empty out.
    QString target = file(QStringLiteral("rel.xlsx"));
};

// Answering No to the closing question leaves nothing opened or started. The query is still read
// to its end, and only rel.xlsx is left in the folder. sheets[0].at takes the column first: (2,0)
// is the DATA title of the third column. rowCount 4 is the title row plus the three item rows. The
// workbook always carries a second sheet with no cells.
TEST_F(SpreadsheetExportTest, Excel2WritesTheSheetAsksAndOpensNothingOnNo) {
    const auto rows = query(QStringLiteral("select codigo, nome, data from vanto.item order by codigo"));
    dialogs.messages().queueAnswer(MessageButton::No);
    form.exportar_excel2(*rows, target);

    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    const auto& box = dialogs.messages().messages()[0];
    EXPECT_EQ(box.kind, MessageKind::Question);
    EXPECT_EQ(box.caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(box.text, QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));
    EXPECT_EQ(box.buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_TRUE(dialogs.files().openedFiles().isEmpty());
    EXPECT_TRUE(dialogs.files().startedPrograms().isEmpty());
    EXPECT_TRUE(rows->eof());

    const QList<ReadSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(sheets[0].rowCount(), 4);
    EXPECT_EQ(sheets[0].at(2, 0)->value, QStringLiteral("DATA"));
    EXPECT_EQ(sheets[0].at(2, 2)->value, QStringLiteral("2026-02-01T08:30:00"));
    EXPECT_TRUE(sheets[1].cells.isEmpty());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("rel.xlsx")});
}

TEST_F(SpreadsheetExportTest, Excel2OpensInTheDesktopsApplicationElseTheSuiteElseWarns) {
    // A name with blanks, a "#" and a backslash, all of which a bare URL would get wrong.
    const QString path = file(QStringLiteral("balanço #1 a\\b.xlsx"));
    const QString url = QStringLiteral("file://") + QString::fromUtf8(QUrl::toPercentEncoding(path, "/"));
    // In each case the desktop opening is tried first. soffice is started only when that fails,
    // and the warning appears only when both fail; suiteStartsTried is the number of soffice
    // starts expected.
    const struct {
        bool desktopOpens, suiteStarts;
        int suiteStartsTried;
        bool warned;
    } cases[] = {{true, true, 0, false}, {false, true, 1, false}, {false, false, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktopOpens << c.suiteStarts);
        // A new script per case, so recorded files, programs and boxes from one case do not count
        // in the next.
        ScriptedDialogs scripted;
        scripted.files().setSucceeds(c.desktopOpens);
        scripted.files().setProgramsStart(c.suiteStarts);
        scripted.messages().queueAnswer(MessageButton::Yes);
        // A new query each time, since each export leaves its query at the end.
        const auto rows = query(QStringLiteral("select codigo from vanto.item"));
        form.exportar_excel2(*rows, path);

        EXPECT_EQ(scripted.files().openedFiles(), QStringList{path});
        ASSERT_EQ(scripted.files().startedPrograms().size(), c.suiteStartsTried);
        if (c.suiteStartsTried) {
            const auto& started = scripted.files().startedPrograms()[0];
            EXPECT_EQ(started.program, QStringLiteral("soffice"));
            EXPECT_EQ(started.arguments, (QStringList{QStringLiteral("--calc"), url}));
            EXPECT_TRUE(started.arguments[1].startsWith(QStringLiteral("file:///")));
            EXPECT_FALSE(started.arguments[1].contains(u'\\'));
        }
        // One question box, plus the warning when neither opening succeeded.
        ASSERT_EQ(scripted.messages().messages().size(), c.warned ? 2 : 1);
        if (c.warned) {
            const auto& warning = scripted.messages().messages()[1];
            EXPECT_EQ(warning.kind, MessageKind::Warning);
            EXPECT_EQ(warning.caption, QStringLiteral(".:: Advertência ::."));
            EXPECT_EQ(warning.text,
                      QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                     "Verifique se algum destes softwares estão instalado!"));
        }
    }
}

// Three ways the write can fail: a closed query, a missing parent folder, and an existing folder
// at the file's path. Each gives one Information box with errorText and only Ok. The folder must
// then still hold just "folder", so no partial or temporary file is left behind.
TEST_F(SpreadsheetExportTest, Excel2FailuresShowTheErrorBoxAndLeaveNoFile) {
    // folder/inside makes "folder" non-empty, so the export cannot simply replace it.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("folder/inside"))));
    const struct {
        const char* what;
        bool open;
        QString path;
    } cases[] = {
        {"closed query", false, target},
        {"missing folder", true, file(QStringLiteral("missing/rel.xlsx"))},
        {"a folder at the path", true, file(QStringLiteral("folder"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's script keeps its boxes across cases, so it is cleared before each one.
        dialogs.messages().clear();
        const auto rows = query(QStringLiteral("select codigo from vanto.item"), c.open);
        form.exportar_excel2(*rows, c.path);
        ASSERT_EQ(dialogs.messages().messages().size(), 1);
        EXPECT_EQ(dialogs.messages().messages()[0].kind, MessageKind::Information);
        EXPECT_EQ(dialogs.messages().messages()[0].text, errorText);
        EXPECT_EQ(dialogs.messages().messages()[0].buttons, MessageButton::Ok);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("folder")});
    }
}

// With No as the default answer, both "view it?" questions are declined. Neither the junk file nor
// the first export brings up the replace warning; both are written over.
TEST_F(SpreadsheetExportTest, Excel2ReplacesAnEarlierExportWithoutAsking) {
    dialogs.messages().setDefaultAnswer(MessageButton::No);
    writeFile(target, "not a workbook");
    form.exportar_excel2(*query(QStringLiteral("select codigo, nome from vanto.item")), target);
    form.exportar_excel2(*query(QStringLiteral("select nome from vanto.item where codigo = 2")), target);
    EXPECT_EQ(dialogs.messages().messages().size(), 2); // the two questions, no overwrite box
    const QList<ReadSheet> sheets = readWorkbook(target);
    ASSERT_GE(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    // One column and one row: the NOME title and "Lápis".
    EXPECT_EQ(sheets[0].cells.size(), 2); // the earlier rows and columns are gone
    EXPECT_EQ(sheets[0].at(0, 1)->value, QStringLiteral("Lápis"));
    for (int i = 1; i < sheets.size(); ++i)
        EXPECT_TRUE(sheets[i].cells.isEmpty());
}

// The same query is exported twice, once with every column (0) and once with the first two. The
// second run starts with rows at eof, so rowCount 4 there shows exportar_excel goes back to the
// first row itself. "001" becomes the number 1, the date column is typed as a date-time, and a
// null gets no cell.
TEST_F(SpreadsheetExportTest, ExcelTypesEachCellByItsTextAndWritesTheLeadingColumns) {
    const auto rows = query(QStringLiteral("select '001' as cod, data, codigo / 4 as fracao, nome, 'x' as "
                                           "resto from vanto.item order by codigo"));
    for (int columns : {0, 2}) {
        SCOPED_TRACE(columns);
        dialogs.messages().clear();
        dialogs.messages().setDefaultAnswer(MessageButton::Yes);
        const QString path = file(QStringLiteral("cols%1.xlsx").arg(columns));
        form.exportar_excel(*rows, path, columns);
        ASSERT_EQ(dialogs.messages().messages().size(), 1);
        EXPECT_EQ(dialogs.messages().messages()[0].kind, MessageKind::Information);
        EXPECT_EQ(dialogs.messages().messages()[0].text, QStringLiteral("Relatório exportado com sucesso"));
        EXPECT_TRUE(rows->eof());

        const QList<ReadSheet> sheets = readWorkbook(path);
        ASSERT_EQ(sheets.size(), 1);
        const ReadSheet& sheet = sheets[0];
        EXPECT_EQ(sheet.rowCount(), 4);
        int lastColumn = 0;
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
            lastColumn = std::max(lastColumn, it.key().second);
        // key().second counts columns from 0, so 5 columns for 0 and 2 for 2.
        EXPECT_EQ(lastColumn + 1, columns == 0 ? 5 : 2);
        EXPECT_EQ(sheet.at(0, 0)->value, QStringLiteral("COD"));
        EXPECT_EQ(sheet.at(0, 1)->type, QStringLiteral("int")); // "001" reads as a number
        EXPECT_EQ(sheet.at(0, 1)->value, 1);
        EXPECT_EQ(sheet.at(1, 1)->type, QStringLiteral("datetime"));
        EXPECT_EQ(sheet.at(1, 2)->value, QStringLiteral("2026-02-01T08:30:00"));
        EXPECT_EQ(sheet.at(1, 3), nullptr); // a null is empty text
        // With two columns, the third and later columns have no cells to check.
        if (columns == 2) continue;
        EXPECT_EQ(sheet.at(2, 1)->value, 0.25);
        EXPECT_EQ(sheet.at(3, 2)->value, QStringLiteral("Lápis"));
        EXPECT_EQ(sheet.at(3, 3), nullptr);
    }
}

TEST_F(SpreadsheetExportTest, ExcelWidensColumnsForTitlesAndValues) {
    // A 20-character title widens its column to 23; a 20-character value then leaves it, a
    // 25-character one makes it 35 and a null leaves it. Short titles and values keep the default.
    const auto rows = query(QStringLiteral(
        "select case codigo when 1 then '12345678901234567890' when 2 then 'abcdefghijabcdefghijabcde' end "
        "as titulo_de_vinte_letr, codigo as c from vanto.item order by codigo"));
    dialogs.messages().setDefaultAnswer(MessageButton::Yes);
    form.exportar_excel(*rows, target, 0);
    const QList<ReadSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 1);
    // Only column 0 has an entry; the short column c keeps the default width and so is absent from
    // widths.
    EXPECT_EQ(sheets[0].widths, (QMap<int, double>{{0, 35}}));
    EXPECT_EQ(sheets[0].at(0, 0)->value, QStringLiteral("TITULO_DE_VINTE_LETR"));

    const auto first = query(QStringLiteral(
        "select '12345678901234567890' as titulo_de_vinte_letr from vanto.item where codigo = 1"));
    form.exportar_excel(*first, target, 0);
    // value(0) yields an empty ReadSheet when there is no sheet, so a missing sheet fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(readWorkbook(target).value(0).widths, (QMap<int, double>{{0, 23}}));
}

// No row gives no title row either: the single sheet has no cells at all.
TEST_F(SpreadsheetExportTest, ExcelOfAnEmptyQueryWritesAnEmptySheet) {
    form.exportar_excel(*query(QStringLiteral("select codigo from vanto.item where codigo > 9")), target, 0);
    const QList<ReadSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets[0].cells.isEmpty());
}

// writeFile restores "old" before each answer. No must leave those bytes and show no further box.
// Yes writes the title and three rows, then shows the success box as the second box.
TEST_F(SpreadsheetExportTest, ExcelAsksBeforeReplacingAFile) {
    for (MessageButton answer : {MessageButton::No, MessageButton::Yes}) {
        writeFile(target, "old");
        dialogs.messages().clear();
        dialogs.messages().queueAnswer(answer);
        form.exportar_excel(*query(QStringLiteral("select codigo from vanto.item")), target, 0);
        const auto& boxes = dialogs.messages().messages();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes[0].kind, MessageKind::Warning);
        EXPECT_EQ(boxes[0].text, replaceText);
        EXPECT_EQ(boxes[0].buttons, MessageButton::Yes | MessageButton::No);
        if (answer == MessageButton::No) {
            EXPECT_EQ(boxes.size(), 1);
            EXPECT_EQ(contents(target), QByteArray("old"));
        } else {
            EXPECT_EQ(boxes.size(), 2);
            EXPECT_EQ(readWorkbook(target).value(0).rowCount(), 4);
        }
    }
}

// A missing folder and a column count beyond the query's single column both throw to the caller.
// Neither shows a box, and neither leaves anything in the folder.
TEST_F(SpreadsheetExportTest, ExcelErrorsGoToTheCaller) {
    EXPECT_ANY_THROW(form.exportar_excel(*query(QStringLiteral("select codigo from vanto.item")),
                                         file(QStringLiteral("missing/rel.xlsx")), 0));
    EXPECT_ANY_THROW(form.exportar_excel(*query(QStringLiteral("select codigo from vanto.item")), target, 2));
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

} // namespace
