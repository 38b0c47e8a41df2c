/*
 * Runs the balance sheet report once without a user. runBalanco swaps in a console message
 * service, builds the data module and publishes it as DataModule_Library, opens its connection and
 * starts a cancel watch on it. It then fills the report form from the options and asks the form to
 * prepare the request. Only when that succeeds and no interruption is pending are the totals
 * printed and the outputs written through one PendingFiles, so the files are put in place together
 * or not at all. Helpers throw std::runtime_error, which becomes status 1 with the message on err;
 * a pending interruption turns either path into status 130.
 */
#include "BalancoRun.h"

#include "BalancoOptions.h"
#include "ConsoleMessages.h"
#include "CsvExport.h"
#include "Interruption.h"
#include "PendingFiles.h"
#include "data/U_Datamodule_Library.h"
#include "forms/QueryWorkbook.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/report/PdfFileDevice.h"
#include "platform/ui/widgets/DateEdit.h"
#include "platform/ui/widgets/LookupComboBox.h"
#include "platform/ui/widgets/Memo.h"
#include "reports/balance_sheet/BalanceSheetDetails.h"
#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

namespace {

// Every refusal in this file ends the run through the catch in runBalanco, which prints the
// message after "balanco: " and returns 1.
[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Whether the open lookup query lists the company code, that is whether the user may choose it.
bool lists(const platform::db::Query& lookup, int company) {
    // Scans every fetched row of the lookup by index and compares the code as a 64-bit integer; a
    // lookup with no rows lists nothing, so any company is refused.
    const platform::db::Field& code = lookup.fieldByName(QStringLiteral("CODIGO_EMPRESA"));
    for (int row = 0; row < lookup.recordCount(); ++row)
        if (code.valueAt(row).toInt64() == company) return true;
    return false;
}

// The library's connection, opened as the host would open it for this user.
void connect(const BalancoOptions& options) {
    const platform::DeploymentSettings settings = platform::DeploymentSettings::load();
    // An empty --db falls back to the settings' server name. A name the layer does not take for a
    // server address must be an existing file, and this is checked before the connection is
    // opened.
    const QString database = options.databaseFile.isEmpty() ? settings.serverName : options.databaseFile;
    if (database.isEmpty()) refuse(QStringLiteral("no database given: pass --db FILE"));
    if (!platform::db::isServerAddress(database) && !QFileInfo(database).isFile())
        refuse(QStringLiteral("the database %1 does not exist").arg(database));
    // The connection belongs to the data module that runBalanco published in DataModule_Library
    // just before this call. The user falls back to the settings' user, while the password always
    // comes from the settings.
    platform::db::Database& connection = *DataModule_Library->Database1;
    connection.setParams(
        {QStringLiteral("SERVER NAME=") + database,
         QStringLiteral("USER NAME=") + (options.user.isEmpty() ? settings.userName : options.user),
         QStringLiteral("PASSWORD=") + settings.password,
         QStringLiteral("DEFAULT COMPANY=") + QString::number(options.company)});
    connection.open();
}

// Fills the form's controls as a user would, refusing companies the form would not offer.
void fill(TF_RBalancoPatrimonialFinanceiro& form, const BalancoOptions& options) {
    // The form's own show handler runs first, as opening the window would, and the lookups are
    // checked only after it.
    form.FormShow(&form);
    if (!lists(*form.Q_Empresa, options.company))
        refuse(
            QStringLiteral("the company %1 does not exist or the user may not see it").arg(options.company));
    // With localCompany 0, meaning every local company, the lookup must still hold a row with code
    // 0, or the run is refused.
    if (!lists(*form.Q_EmpresaLocal, options.localCompany))
        refuse(QStringLiteral("the local company %1 does not exist or the user may not see it")
                   .arg(options.localCompany));
    form.cbxEmpresa->setKeyValue(options.company);
    form.cbxEmpresaLocal->setKeyValue(options.localCompany);
    form.Edt_DataInicio->setDate(options.startDate);
    form.Edt_DataFim->setDate(options.endDate);
    form.Edt_DataBase->setDate(options.baseDate);
    QStringList lines;
    // Each warehouse code becomes one line of the memo; warehouses 3 and 12 give the lines "3" and
    // "12".
    for (const int almoxarifado : options.warehouses)
        lines << QString::number(almoxarifado);
    form.MAlmoxarifado->setLines(lines);
}

using reports::balance_sheet::BalanceSheetSection;

// Gives each section its file name in the detail folder; a value outside the six listed gives an
// empty name.
QString detailFileName(BalanceSheetSection section) {
    switch (section) {
    case BalanceSheetSection::Receber:
        return QStringLiteral("receber.csv");
    case BalanceSheetSection::Banco:
        return QStringLiteral("bancos.csv");
    case BalanceSheetSection::Estoque:
        return QStringLiteral("estoque_itens.csv");
    case BalanceSheetSection::OutroAtivo:
        return QStringLiteral("outros_ativos.csv");
    case BalanceSheetSection::Pagar:
        return QStringLiteral("pagar.csv");
    case BalanceSheetSection::Passivo:
        return QStringLiteral("passivo_contas.csv");
    }
    return {};
}

// The details of every line, section by section; the list table still holds the request's
// warehouses, which the stock's details read.
void writeDetails(const TF_RBalancoPatrimonialFinanceiro& form, const QString& directory,
                  PendingFiles& files) {
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // refuses the run.
    if (!QDir().mkpath(directory)) refuse(QStringLiteral("cannot create the folder %1").arg(directory));
    const QDir folder(directory);
    const reports::balance_sheet::BalanceSheetParameters& parameters = form.parameters();
    for (const BalanceSheetSection section : reports::balance_sheet::kBalanceSheetSections) {
        // Each section gets its own forward-only query, which is read once from its first row into
        // CSV and dropped at the end of the iteration. The file only joins the pending set, and
        // commit in writeOutputs puts it in place.
        platform::db::Query details;
        details.setForwardOnly(true);
        reports::balance_sheet::prepareSectionDetails(details, section, parameters);
        details.open();
        files.write(folder.filePath(detailFileName(section)), queryToCsv(details));
    }
}

// Each output is made only when its option is non-empty. Every file, whether CSV, spreadsheet,
// detail or PDF, goes through the one PendingFiles, so a throw anywhere leaves all of them
// uncommitted.
void writeOutputs(TF_RBalancoPatrimonialFinanceiro& form, const BalancoOptions& options, QTextStream& out) {
    PendingFiles files;
    if (!options.csvDir.isEmpty()) {
        if (!QDir().mkpath(options.csvDir))
            refuse(QStringLiteral("cannot create the folder %1").arg(options.csvDir));
        const QDir folder(options.csvDir);
        files.write(folder.filePath(QStringLiteral("relatorio.csv")), queryToCsv(*form.Qr_Relatorio));
        files.write(folder.filePath(QStringLiteral("estoque.csv")), queryToCsv(*form.Qr_Estoque));
        files.write(folder.filePath(QStringLiteral("passivo.csv")), queryToCsv(*form.Qr_Passivo));
    }
    if (!options.xlsxDir.isEmpty()) {
        if (!QDir().mkpath(options.xlsxDir))
            refuse(QStringLiteral("cannot create the folder %1").arg(options.xlsxDir));
        const QDir folder(options.xlsxDir);
        // The same sheets as the report forms' spreadsheet export, without its question box.
        QueryWorkbook::write(*form.Qr_Relatorio,
                             files.reserve(folder.filePath(QStringLiteral("relatorio.xlsx"))));
        QueryWorkbook::write(*form.Qr_Estoque,
                             files.reserve(folder.filePath(QStringLiteral("estoque.xlsx"))));
        QueryWorkbook::write(*form.Qr_Passivo,
                             files.reserve(folder.filePath(QStringLiteral("passivo.xlsx"))));
    }
    if (!options.detailDir.isEmpty()) writeDetails(form, options.detailDir, files);
    if (!options.pdfFile.isEmpty()) {
        // The PDF is printed into the temporary file that reserve returns, not into the target
        // itself.
        const QString temporary = files.reserve(options.pdfFile);
        platform::report::PdfFileDevice(temporary).print(form.ppReport());
    }
    // The names are taken before commit, because commit empties the pending list.
    const QStringList written = files.targets();
    // Interrupted while the files were made: none of them is put in place.
    if (interruption::requested()) return;
    files.commit();
    for (const QString& file : written)
        out << "wrote " << QDir::toNativeSeparators(file) << '\n';
}

void printTotals(const TF_RBalancoPatrimonialFinanceiro& form, QTextStream& out) {
    // Reads each total from the current row of its query and prints it with two decimals, so
    // 1234.5 prints as 1234.50. The totals go to out before any file is written.
    const auto figure = [](const platform::db::Query& query, const char* column) {
        return QString::number(query.fieldByName(QString::fromLatin1(column)).asFloat(), 'f', 2);
    };
    out << "TOTAL_GERAL_ATIVO " << figure(*form.Qr_Estoque, "TOTAL_GERAL_ATIVO") << '\n'
        << "TOTAL_PASSIVO " << figure(*form.Qr_Passivo, "TOTAL_PASSIVO") << '\n'
        << "PREJUIZO_ACUMULADO " << figure(*form.Qr_Passivo, "PREJUIZO_ACUMULADO") << '\n'
        << "DIFERENCA_BALANCO " << figure(*form.Qr_Passivo, "DIFERENCA_BALANCO") << '\n';
}

} // namespace

namespace {

// 130 is the shell's status for a run ended by SIGINT (128 plus signal 2); it is used for SIGTERM
// too.
int interrupted(QTextStream& err) {
    err << "balanco: interrupted; no file written\n";
    return 130;
}

} // namespace

int runBalanco(const BalancoOptions& options, QTextStream& out, QTextStream& err) {
    ConsoleMessages messages(err);
    // Message boxes raised from here on print to err and answer themselves. The previous service
    // is put back on both ways out, before the status is returned.
    platform::ui::MessageService* previous = platform::ui::installMessageService(&messages);
    try {
        TDataModule_Library module;
        // The global must point at this module before connect, because connect reaches the
        // connection through it.
        DataModule_Library = &module;
        module.siLangDispatcher_Main->setActiveLanguage(options.language);
        connect(options);
        // Declared after the module and before the form, the watch is destroyed after the form and
        // before the module whose database it cancels.
        const interruption::CancelWatch watch(*module.Database1);
        TF_RBalancoPatrimonialFinanceiro form;
        fill(form, options);
        // A refused request has said why through its message box.
        const bool prepared = form.prepareRequest();
        // An interruption during preparation skips every output, and the check below then reports
        // it.
        if (prepared && !interruption::requested()) {
            printTotals(form, out);
            writeOutputs(form, options, out);
        }
        out.flush();
        platform::ui::installMessageService(previous);
        if (interruption::requested()) return interrupted(err);
        // A refused request ends with 1 and writes no file.
        return prepared ? 0 : 1;
    } catch (const std::exception& e) {
        out.flush();
        platform::ui::installMessageService(previous);
        // The cancel's own error says nothing the user does not know.
        if (interruption::requested()) return interrupted(err);
        err << "balanco: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
