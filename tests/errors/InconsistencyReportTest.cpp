// The inconsistency report form: its grid, its footer count and its printed report.
#include "ErrorsFixture.h"

#include "data/session/ServerSessionSetup.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/TextConversion.h"
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/ui/widgets/GridTableView.h"
#include "platform/ui/widgets/SpeedButton.h"

#include <QHeaderView>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

using namespace platform::report;

namespace {

// A description of `words` numbered words, far longer than a line of the report.
QString longDescription(int words) {
    // Builds "palavra1 palavra2 … palavraN"; with 60 words it is over 250 characters, which the
    // test checks.
    QStringList parts;
    for (int i = 1; i <= words; ++i)
        parts << QStringLiteral("palavra%1").arg(i);
    return parts.join(u' ');
}

// Texts and their runs, in page order.
struct PrintedText {
    QStringList texts;
    std::vector<TextRun> runs;
};

// Renders the form's Relatorio into an in-memory Document and keeps every TextRun of every page,
// skipping other draw items.
PrintedText printed(TF_ProcessarContabilizacaoInconsistencia& form) {
    Document document;
    Generator(form.Relatorio, document).generateAll();
    PrintedText result;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const DrawItem& item : document.page(p).items)
            if (const auto* run = std::get_if<TextRun>(&item)) {
                result.texts << run->text;
                result.runs.push_back(*run);
            }
    return result;
}

} // namespace

class InconsistencyReportTest : public ErrorsFixture {
protected:
    // Calls the package's GRAVA_INCONSISTENCIA; tests call it after noting rows and before
    // building the form.
    void publish() { exec("BEGIN VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"); }
    // The server's date of the day in the process's short date format.
    static QString serverDateText() {
        // The date is taken from the server, not the local clock. Its slashes become the process
        // date separator, e.g. "05/03/2024" with "-" gives "05-03-2024".
        QString date = column("select to_char(sysdate, 'DD/MM/YYYY') d from dual").value(0);
        return date.replace(u'/', platform::FormatSettings::process().dateSeparator);
    }
    // Each call builds a fresh form, which sees the rows written before it.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> makeForm() {
        return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    }
};

TEST_F(InconsistencyReportTest, GridColumnsAndHeaderTexts) {
    addCompany(1, "Comercial Ação");
    const auto form = makeForm();
    const auto* view = form->cxGrid1DBTableView1;
    const QStringList captions{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    const QStringList fields{"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"};
    // Widths for the first five columns only; the description column's width is not checked.
    const int widths[] = {76, 74, 69, 126, 146};
    ASSERT_EQ(view->columnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view->model()->headerData(i, Qt::Horizontal).toString(), captions[i]);
        EXPECT_EQ(view->column(i).fieldName, fields[i]);
        if (i < 5) {
            EXPECT_EQ(view->columnWidth(i), widths[i]);
        }
    }
    EXPECT_EQ(form->B_Imprime->text(), QStringLiteral("&Imprime"));
    // Only the unaccented letters are raised: "Comercial Ação" gives "COMERCIAL AçãO".
    EXPECT_EQ(form->accountingCompany(), QStringLiteral("COMERCIAL AçãO"));
    const QString today = serverDateText();
    // Both ends of the period are the server's current date.
    EXPECT_EQ(form->accountingPeriod(), today + " a " + today);
}

TEST_F(InconsistencyReportTest, ALongDescriptionIsCutInTheGridAndPrintedWholeAndWrapped) {
    addCompany(1, "Comercial Alfa");
    const QString description = longDescription(60);
    // The description must exceed the 250 characters the grid keeps.
    ASSERT_GT(description.size(), 250);
    noteInconsistency(1, "05/03/2024", 77, "NF-E", "000123", description);
    // The second description holds an empty line between two lines of text.
    noteInconsistency(1, "06/03/2024", 78, "NF-E", "000124", "primeira\n\nterceira linha");
    publish();
    const auto form = makeForm();

    const auto* model = form->cxGrid1DBTableView1->model();
    ASSERT_EQ(model->rowCount(), 2);
    // The grid shows only the first 250 characters of the long description.
    EXPECT_EQ(model->index(0, form->cxGrid1DBTableView1DESCRICAO).data().toString(), description.left(250));

    const PrintedText out = printed(*form);
    // The description's lines: every run in the memo's column below the titles.
    QStringList memoLines;
    std::vector<double> tops;
    // Keeps runs right of x 113.35 and at or below y 44.45 (less 0.01 for rounding) that start
    // with "palavra", which are the wrapped description lines.
    for (const TextRun& run : out.runs)
        if (run.rect.left() > 6.35 + 107.0 && run.rect.top() >= 6.35 + 38.1 - 0.01 &&
            run.text.startsWith("palavra")) {
            memoLines << run.text;
            tops.push_back(run.rect.top());
            // Each line ends within x 199.761, plus the same 0.01.
            EXPECT_LE(run.rect.right(), 6.35 + 107.95 + 85.461 + 0.01);
        }
    // More than two lines proves the text was wrapped, not cut.
    EXPECT_GT(memoLines.size(), 2);
    // Joined with spaces the lines give the description back, so no word was lost or split.
    EXPECT_EQ(memoLines.join(u' '), description);
    // The next row starts below the last line of the stretched one.
    const auto second =
        std::find_if(out.runs.begin(), out.runs.end(), [](const TextRun& r) { return r.text == "78"; });
    ASSERT_NE(second, out.runs.end());
    // The row with key 78 starts below the last wrapped line of the row before.
    EXPECT_GT(second->rect.top(), tops.back());
    // An empty line of a description keeps its room.
    const auto first =
        std::find_if(out.runs.begin(), out.runs.end(), [](const TextRun& r) { return r.text == "primeira"; });
    const auto third = std::find_if(out.runs.begin(), out.runs.end(),
                                    [](const TextRun& r) { return r.text == "terceira linha"; });
    ASSERT_NE(first, out.runs.end());
    ASSERT_NE(third, out.runs.end());
    // The empty line keeps its height: "terceira linha" sits two line heights below "primeira".
    EXPECT_NEAR(third->rect.top() - first->rect.top(), 2 * first->rect.height(), 0.01);
}

TEST_F(InconsistencyReportTest, HeaderCarriesCompanyAndPeriodAndCompanyZeroIsAll) {
    addCompany(1, "Comercial Alfa");
    noteInconsistency(1, "05/03/2024", 77, "NF-E", "000123", "Conta contábil não cadastrada");
    publish();
    const QString today = serverDateText();
    struct Case {
        int company;
        QString header;
    };
    // Company 1 prints its name in capitals; company 0 prints "<Todas>".
    for (const Case& c : {Case{1, "COMERCIAL ALFA"}, Case{0, "<Todas>"}}) {
        // Set before the form is made, since the header is taken when the form is built.
        data::setSessionCompany("Data_Base", c.company);
        const auto form = makeForm();
        const PrintedText out = printed(*form);
        EXPECT_TRUE(out.texts.contains(c.header)) << out.texts.join('|').toStdString();
        EXPECT_TRUE(out.texts.contains(today + " a " + today));
        EXPECT_TRUE(out.texts.contains("Relação Inconsistências Contabilização"));
        EXPECT_TRUE(out.texts.contains("Vanto - Sistemas Corporativos - RB"));
        EXPECT_TRUE(out.texts.contains("Conta contábil não cadastrada"));
    }
}

TEST_F(InconsistencyReportTest, FooterCountsTheRowsWithTheWorkstationsThousandsSeparator) {
    // The expected footer follows this machine's locale, e.g. "1.002" where the group separator is
    // a dot.
    const QString separator = QLocale::system().groupSeparator();
    struct Case {
        int rows;
        QString footer;
    };
    // noted carries over between cases, so each case adds only the rows beyond the previous
    // case's; the published table is emptied first each time.
    int noted = 0;
    for (const Case& c :
         {Case{0, "Total:0"}, Case{3, "Total:3"}, Case{1002, "Total:1" + separator + "002"}}) {
        exec("delete vanto_fis.inconsistencia_contabilizacao");
        for (; noted < c.rows; ++noted)
            noteInconsistency(2, "05/03/2024", noted, "NF-E", QString::number(noted), "x");
        publish();
        const auto form = makeForm();
        // The count is the footer of the company column.
        EXPECT_EQ(form->cxGrid1DBTableView1->footerText(form->cxGrid1DBTableView1CODIGO_EMPRESA), c.footer);
    }
}

TEST_F(InconsistencyReportTest, ImprimeWritesTheWholeDescriptionThroughThePrintDialog) {
    addCompany(1, "Comercial Alfa");
    const QString description = longDescription(60);
    noteInconsistency(1, "05/03/2024", 77, "NF-E", "000123", description);
    publish();
    const auto form = makeForm();
    QTemporaryDir out;
    const QString pdf = out.filePath("inconsistencias.pdf");
    // The scripted print dialog answers by printing to a PDF in the temporary folder.
    dialogs.printDialog().answerPrintToPdf(pdf);
    form->B_Imprime->click();
    // Exactly one print request reaches the dialog.
    ASSERT_EQ(dialogs.printDialog().requests().size(), 1);
    // The printer takes the nearest paper it knows: A4.
    EXPECT_NEAR(dialogs.printDialog().requests().front().paperSizeMm.width(), 210, 0.1);
    EXPECT_EQ(dialogs.printDialog().requests().front().orientation, QPageLayout::Portrait);

    QProcess process;
    // pdftotext with "-" writes to standard output; simplified() collapses the breaks of wrapped
    // lines so the words can be matched.
    process.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(process.waitForFinished());
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    // The trailing space keeps "palavra10" and later words from matching on their own.
    EXPECT_TRUE(text.contains("palavra1 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("palavra60")) << text.toStdString();
    EXPECT_TRUE(text.contains("COMERCIAL ALFA"));
}
