// The export dialog of the report forms: its controls, the path it takes, and the two formats it
// saves in (the PDF export read back with pdftotext).
#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/db/Query.h"
#include "platform/db/ServerFixture.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/ui/widgets/SaveDialog.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "support/WorkbookReadBack.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/QStringPrinter.h"
#include "support/ScopedUmask.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using platform::ui::MessageButton;
using platform::ui::MessageKind;
using platform::ui::ModalWidgetWatcher;
using platform::ui::ScriptedDialogs;

namespace {

// The box text expected whenever the save button is pressed with an empty path.
const QString noPathText =
    QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");

QByteArray contents(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, so comparing it with a saved copy fails instead of
    // throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files cannot grow past a size while it lives, as on a disk that fills up: the write that would
// pass it fails (the signal it would raise is ignored meanwhile).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes; the hard limit stays as saved, so the destructor can raise
        // the soft limit back.
        const rlimit limit{bytes, m_saved.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Restores the limit and then the previous signal handler.
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int);
};

QString pdfText(const QString& path) {
    QProcess pdftotext;
    // "-" sends the extracted text to standard output. If the tool fails or is missing, the result
    // is an empty string, which makes the contains() checks fail.
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class ReportExportDialogTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(out));
        rows.setDatabaseName(QStringLiteral("Data_Base"));
        rows.setSql(QStringLiteral("select codigo, nome from vanto.item order by codigo"));
        rows.open();
        // The title band is 10 high and holds one label. Its text is what the PDF checks search
        // for.
        report.title().setHeight(10);
        report.title()
            .add<platform::report::Label>(QStringLiteral("Balancete exportado"))
            .setGeometry(0, 0, 80, 5);
        dialog = std::make_unique<TF_RelatorioExportar>();
        // The dialog receives pointers to rows and report, not ownership. Both are declared before
        // the dialog, so they outlive it.
        dialog->Q_Registro = &rows;
        dialog->ppRelatorio = &report;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    void TearDown() override {
        // The dialog is destroyed before the server fixture shuts down, because it points at a
        // query on that server.
        dialog.reset();
        ServerFixture::TearDown();
    }
    void save(int format, const QString& path) {
        // Index 0 is Excel and 1 is PDF. B_Localiza is the "&Salvar" button that performs the
        // save.
        dialog->cxComboFormaExportar->setCurrentIndex(format);
        dialog->caminho->setText(path);
        dialog->B_Localiza->click();
    }
    QString file(const QString& name) const { return out + u'/' + name; }
    QStringList entries() const {
        // Hidden and system entries are listed too, so FIFOs and leftover temporary files appear
        // in comparisons.
        return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
    }
    QStringList texts() {
        QStringList result;
        for (const auto& box : dialogs.messages().messages())
            result << box.text;
        return result;
    }

    ScriptedDialogs dialogs;
    platform::db::Query rows;
    platform::report::Report report;
    std::unique_ptr<TF_RelatorioExportar> dialog;
    QString out = dir.file(QStringLiteral("out"));
};

TEST_F(ReportExportDialogTest, OpensWithItsControlsAndTheHiddenReportForm) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exportar"));
    EXPECT_EQ(dialog->B_Localiza->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(dialog->B_Localiza->toolTip(), QStringLiteral("Salvar"));
    // These buttons, which come from the report form base, stay hidden in this dialog.
    EXPECT_FALSE(dialog->b_detalhe->isVisible());
    EXPECT_FALSE(dialog->b_imprime->isVisible());
    EXPECT_FALSE(dialog->b_grafico->isVisible());
    EXPECT_EQ(dialog->cxComboFormaExportar->count(), 2);
    EXPECT_EQ(dialog->cxComboFormaExportar->itemText(0), QStringLiteral("Excel"));
    EXPECT_EQ(dialog->cxComboFormaExportar->itemText(1), QStringLiteral("PDF"));
    EXPECT_EQ(dialog->cxComboFormaExportar->currentIndex(), 0);
    EXPECT_EQ(dialog->SaveDialog1->DefaultExt, QStringLiteral("xlsx"));
    EXPECT_TRUE(dialog->SaveDialog1->Filter.isEmpty());
    // Opening the dialog also creates the global F_Print_Form5, kept hidden. Destroying the dialog
    // is expected to clear it again.
    ASSERT_NE(F_Print_Form5, nullptr);
    EXPECT_FALSE(F_Print_Form5->isVisible());
    dialog.reset();
    EXPECT_EQ(F_Print_Form5, nullptr);
}

TEST_F(ReportExportDialogTest, PdfOfATypedNameGetsTheExtension) {
    // A typed name without an extension gets ".pdf" added, and only that one file appears.
    save(1, file(QStringLiteral("balanco")));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("balanco.pdf")});
    EXPECT_TRUE(pdfText(file(QStringLiteral("balanco.pdf"))).contains(QStringLiteral("Balancete exportado")));
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Relatório exportado com sucesso")});
    // After a successful save the dialog stays open for another one.
    EXPECT_TRUE(dialog->isVisible()); // open for another save
}

TEST_F(ReportExportDialogTest, APathChosenInTheSaveDialogIsTakenUnchanged) {
    const QString chosen = file(QStringLiteral("x.xlsx"));
    dialog->caminho->setText(QStringLiteral("anterior"));
    // No path is queued, so the save dialog is cancelled and the earlier text stays.
    dialog->b_arquivo->click(); // cancelled: the path stays
    EXPECT_EQ(dialog->caminho->text(), QStringLiteral("anterior"));
    dialogs.saveFileDialog().queuePath(chosen);
    // The format is switched to PDF, yet the second request below is still expected with default
    // extension "xlsx" and no filter.
    dialog->cxComboFormaExportar->setCurrentIndex(1);
    dialog->b_arquivo->click();
    EXPECT_EQ(dialog->caminho->text(), chosen);
    ASSERT_EQ(dialogs.saveFileDialog().requests().size(), 2);
    EXPECT_EQ(dialogs.saveFileDialog().requests()[1].defaultExtension, QStringLiteral("xlsx"));
    EXPECT_TRUE(dialogs.saveFileDialog().requests()[1].filter.isEmpty());

    dialog->B_Localiza->click();
    // The chosen path is kept as it is, and the PDF save still appends ".pdf" to it.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("x.xlsx.pdf")});
}

TEST_F(ReportExportDialogTest, ASecondPdfSaveAsksBeforeReplacing) {
    const QString pdf = file(QStringLiteral("rel.pdf"));
    save(1, file(QStringLiteral("rel")));
    const QByteArray first = contents(pdf);
    dialogs.messages().clear();
    // Answering No to the overwrite question must leave the first file byte for byte.
    dialogs.messages().queueAnswer(MessageButton::No);
    dialog->B_Localiza->click();
    ASSERT_EQ(dialogs.messages().messages().size(), 1);
    EXPECT_EQ(dialogs.messages().messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.messages().messages()[0].text,
              QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"));
    EXPECT_EQ(dialogs.messages().messages()[0].buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_EQ(contents(pdf), first);

    dialogs.messages().clear();
    dialogs.messages().queueAnswer(MessageButton::Yes);
    // A second label changes the content, so a real rewrite of the file can be detected.
    report.title().add<platform::report::Label>(QStringLiteral("Segunda via")).setGeometry(0, 5, 80, 5);
    dialog->B_Localiza->click();
    // Two boxes: the overwrite question and the success message.
    EXPECT_EQ(texts().size(), 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Segunda via")));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("rel.pdf")});
}

TEST_F(ReportExportDialogTest, APdfThatCannotBeWrittenWholeIsAnErrorAndTheEarlierFileStays) {
    const QString pdf = file(QStringLiteral("rel.pdf"));
    save(1, file(QStringLiteral("rel")));
    const QByteArray earlier = contents(pdf);
    // With more than 1000 bytes, half the size is a real cut. For example, a 4000-byte file gives
    // a 2000-byte limit, so a rewrite of similar size cannot be written whole.
    ASSERT_GT(earlier.size(), 1000);
    dialogs.messages().clear();
    dialogs.messages().queueAnswer(MessageButton::Yes); // replace it
    {
        // The limit lasts only for this click. It is restored at the closing brace, before the
        // file is read back.
        const ScopedFileSizeLimit fullDisk(earlier.size() / 2);
        dialog->B_Localiza->click();
    }
    // The boxes are the overwrite question and then the error.
    ASSERT_EQ(dialogs.messages().messages().size(), 2) << texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().messages()[1].kind, MessageKind::Error);
    EXPECT_TRUE(texts()[1].startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF: ")))
        << texts()[1].toStdString();
    // The success box must not appear when the write failed.
    EXPECT_FALSE(texts().contains(QStringLiteral("Relatório exportado com sucesso")));
    // The earlier file is expected byte for byte, and no partial or extra file is left beside it.
    EXPECT_EQ(contents(pdf), earlier);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("rel.pdf")});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ReportExportDialogTest, AFolderOrADeviceAtThePathIsRefusedWithoutAsking) {
    // A folder and a FIFO take the names the two saves will produce once ".pdf" is appended.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("pasta.pdf"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(QStringLiteral("fila.pdf"))).constData(), 0600), 0);
    for (const char* name : {"pasta", "fila"}) {
        SCOPED_TRACE(name);
        dialogs.messages().clear();
        // Each save is expected to show a single error box, with no overwrite question first.
        save(1, file(QString::fromLatin1(name)));
        ASSERT_EQ(dialogs.messages().messages().size(), 1);
        EXPECT_EQ(dialogs.messages().messages()[0].kind, MessageKind::Error);
        EXPECT_TRUE(texts()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo ")))
            << texts()[0].toStdString();
    }
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("pasta.pdf"))).isDir());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(file(QStringLiteral("fila.pdf"))).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Both entries are unchanged and nothing new was created.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("fila.pdf"), QStringLiteral("pasta.pdf")}));
}

TEST_F(ReportExportDialogTest, ABackslashIsPartOfTheName) {
    // A backslash is no separator on this platform, so it stays inside the file name.
    save(1, file(QStringLiteral("a\\b")));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a\\b.pdf")});
    EXPECT_TRUE(pdfText(file(QStringLiteral("a\\b.pdf"))).contains(QStringLiteral("Balancete exportado")));
}

TEST_F(ReportExportDialogTest, ExportsGetThePermissionsOfANewDocument) {
    // With umask 022 a newly created file gets 0666 & ~022 = 0644. Both exports are expected to
    // end up with exactly that.
    const ScopedUmask umask(022);
    // No declines the question about viewing the spreadsheet after the Excel save.
    dialogs.messages().setDefaultAnswer(MessageButton::No);
    save(0, file(QStringLiteral("planilha.xlsx")));
    save(1, file(QStringLiteral("relatorio")));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("planilha.xlsx"), QStringLiteral("relatorio.pdf")}));
    for (const QString& name : entries()) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file(name)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u) << name.toStdString();
    }
}

TEST_F(ReportExportDialogTest, AnEmptyPathIsRefusedAndTheFocusGoesToIt) {
    // The same check runs for both formats.
    for (int format : {0, 1}) {
        dialogs.messages().clear();
        // Focus is placed elsewhere first, so hasFocus() below proves the dialog moved it to the
        // path.
        dialog->cxComboFormaExportar->setFocus();
        save(format, QString());
        EXPECT_EQ(texts(), QStringList{noPathText});
        EXPECT_EQ(dialogs.messages().messages().value(0).kind, MessageKind::Information);
        EXPECT_TRUE(dialog->caminho->hasFocus());
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(ReportExportDialogTest, ExcelWritesUnderExactlyThePathReplacingWithoutAsking) {
    // The path has no extension. The Excel save is expected to write there as is, without adding
    // ".xlsx".
    const QString path = file(QStringLiteral("planilha"));
    QFile old(path);
    // An existing file at the path. The only box expected is the completion question, so it is
    // replaced without asking.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    dialogs.messages().setDefaultAnswer(MessageButton::No);
    save(0, path);
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?")});
    EXPECT_EQ(entries(), QStringList{QStringLiteral("planilha")});
    const QList<ReadSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 2);
    // One header row plus three item rows; cell (1,1) is the first item's name.
    EXPECT_EQ(sheets[0].rowCount(), 4);
    EXPECT_EQ(sheets[0].at(1, 1)->value, QStringLiteral("Caneta"));
}

TEST_F(ReportExportDialogTest, AFailedSpreadsheetExportShowsItsBoxAndTheDialogStays) {
    // The folder does not exist, so the write fails and the fixed error box is shown.
    save(0, file(QStringLiteral("missing/planilha.xlsx")));
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                         "programa: Office ou OpenOffice.")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(ReportExportDialogTest, EnterMovesFromTheFormatToThePathAndEscCloses) {
    dialog->cxComboFormaExportar->setFocus();
    // Return in the format combo moves focus to the path field.
    QTest::keyClick(dialog->cxComboFormaExportar, Qt::Key_Return);
    EXPECT_TRUE(dialog->caminho->hasFocus());
    QTest::keyClick(dialog->caminho, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// The first worksheet as the office suite reads it: CSV in UTF-8, cells as shown.
QString officeSuiteCsv(const QString& workbook, const QString& outDir) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QProcess suite;
    // The user-installation setting gives this run its own profile under outDir, apart from any
    // profile the user has.
    suite.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(outDir + QStringLiteral("/profile")).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                          QStringLiteral("--outdir"), outDir, workbook});
    EXPECT_TRUE(suite.waitForFinished(180000)) << "the office suite did not finish";
    // The converter names its output after the workbook's base name, with a ".csv" extension.
    const QString csv = outDir + u'/' + QFileInfo(workbook).completeBaseName() + QStringLiteral(".csv");
    EXPECT_TRUE(QFile::exists(csv)) << suite.readAllStandardError().toStdString();
    return QString::fromUtf8(contents(csv));
}

TEST_F(ReportExportDialogTest, TheOfficeSuiteReadsTheSameCells) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/deps --with-office installs it)";
    // Reopens rows with a date and a fraction column. Without the case used in the workbook test,
    // the third code divides to 0.75 here.
    rows.setSql(
        QStringLiteral("select codigo, nome, data, codigo / 4 as fracao from vanto.item order by codigo"));
    rows.open();
    dialogs.messages().setDefaultAnswer(MessageButton::No);
    const QString path = file(QStringLiteral("relatorio.xlsx"));
    save(0, path);
    ASSERT_TRUE(QFile::exists(path));
    const QString csvDir = dir.file(QStringLiteral("csv"));
    ASSERT_TRUE(QDir().mkpath(csvDir));
    // The third row's null name is an empty field. Its zero date-time shows as 30/12/1899, the
    // spreadsheet's day zero.
    EXPECT_EQ(officeSuiteCsv(path, csvDir).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{
                  QStringLiteral("CODIGO,NOME,DATA,FRACAO"), QStringLiteral("1,Caneta,15/01/2026,0.25"),
                  QStringLiteral("2,Lápis,01/02/2026 08:30:00,0.5"), QStringLiteral("3,,30/12/1899,0.75")}));
}

TEST(ReportExportEntry, ShowsTheDialogModallyForTheObjectsAndReleasesIt) {
    ScriptedDialogs dialogs;
    TF_Print_Form5 form;
    platform::db::Query rows;
    platform::report::Report report;
    bool checked = false;
    // The watcher runs once the modal dialog appears. Clicking B_Sair ends the modal loop, so
    // exportar_relatorio can return.
    ModalWidgetWatcher watcher([&](QWidget* modal) {
        ASSERT_EQ(modal, F_RelatorioExportar);
        EXPECT_EQ(F_RelatorioExportar->Q_Registro, &rows);
        EXPECT_EQ(F_RelatorioExportar->ppRelatorio, &report);
        // Matches the 3 passed as the last argument of exportar_relatorio.
        EXPECT_EQ(F_RelatorioExportar->NumeroTotalColunas, 3);
        EXPECT_NE(F_Print_Form5, nullptr);
        checked = true;
        F_RelatorioExportar->B_Sair->click();
    });
    form.exportar_relatorio(rows, report, 3);
    EXPECT_TRUE(watcher.handled());
    EXPECT_TRUE(checked);
    // After the dialog closes, both globals are expected to be back to null.
    EXPECT_EQ(F_RelatorioExportar, nullptr);
    EXPECT_EQ(F_Print_Form5, nullptr);
}

} // namespace
