/*
 * Drives the financial balance sheet dialog. It collects the companies, issue period, base date
 * and warehouse list, checks them, stores the warehouse codes in the server's list table, and
 * opens the three report statements as one cancellable chain before printing or previewing.
 * Control runs from the print or preview click through prepareRequest, which fills m_parameters
 * and binds Qr_Relatorio, to runChain. Its open sets off the after-open handlers that open the
 * stock and liabilities statements and advance the status line through m_run. After a run,
 * m_parameters, the Almoxarifado caption and the list under key 1 are the state shared by the
 * statements, the report header and the detail windows.
 */
#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_VANTO.h"
#include "forms/CancellableRun.h"
#include "forms/ReportPrinting.h"
#include "forms/U_Preview.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/DateTime.h"
#include "platform/core/LocalClock.h"
#include "platform/core/TextConversion.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DateEdit.h"
#include "platform/ui/widgets/LookupComboBox.h"
#include "platform/ui/widgets/Memo.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBarStrip.h"
#include "reports/balance_sheet/BalanceSheetDetailWindow.h"
#include "reports/balance_sheet/BalanceSheetLayout.h"

#include <QLabel>
#include <QScopeGuard>

// Cleared by the destructor only while it still points at the form being destroyed, so a newer
// instance stored here is left in place.
TF_RBalancoPatrimonialFinanceiro* F_RBalancoPatrimonialFinanceiro = nullptr;

using reports::balance_sheet::BalanceSheetLayout;

namespace {

// clocksDiverge compares strictly, so clocks exactly 0.125 days apart still pass.
constexpr double kMaxClockDifference = 0.125; // three hours, in days
constexpr int kWarehouseListKey = 1;          // key of the warehouse list in VANTO.CLAUSULA_IN

constexpr int kLabelsEnd = 113; // every label ends here, 5 pixels left of its control
constexpr int kControlsStart = 118;

// A company's display text: its code in the server's format '00' in brackets, then its name.
constexpr const char* kCompanies = R"sql(select empresa.codigo_empresa,
       '('||to_char(empresa.codigo_empresa,'00')||') '||empresa.razao_social razao_social,
       empresa.razao_social descricao
  from vanto_fis.empresa
 where vanto.permissao_empresa(empresa.codigo_empresa) = 1)sql";

// An empty date becomes 0, which is what ValidarPeriodo and the statements receive for a blank
// box. Otherwise the date becomes the day count that the statements bind as a date-time.
double toDays(const std::optional<QDate>& date) {
    return date ? platform::DateTime::fromDate(date->year(), date->month(), date->day()) : 0;
}

void showWarning(const QString& text) {
    platform::ui::messageService().warning(QStringLiteral("Warning"), text);
}

} // namespace

TF_RBalancoPatrimonialFinanceiro::TF_RBalancoPatrimonialFinanceiro(QWidget* parent) : TF_Print_Form5(parent) {
    setObjectName(QStringLiteral("F_RBalancoPatrimonialFinanceiro"));
    const QString caption = QStringLiteral("Balanço Patrimonial (Financeiro)");
    // The form's own caption in every language, over the report base's.
    siLang_F_Print_Form5->add({QString(), platform::i18n::TranslatedItem::Property::WindowTitle},
                              {caption, caption, caption});
    // The queries come before the controls because the lookup boxes take Q_Empresa and
    // Q_EmpresaLocal as list sources. The layout comes after both because it is given the three
    // statements. ppReport() dereferences m_layout, so nothing may call it before the layout
    // exists.
    createQueries();
    createControls();
    setClientSize(542, 271);

    m_layout = std::make_unique<BalanceSheetLayout>(*Qr_Relatorio, *Qr_Estoque, *Qr_Passivo);
    ppReport().setBeforePrint([this](platform::report::Report&) { ppReportBeforePrint(); });
    // Clicking a linked line in the report hands its BalanceSheetLine back here. The detail window
    // is then built with the parameters of the run that produced the report.
    ppReport().setLinkHandler([this](const QVariant& key) {
        openLineDetails(key.value<reports::balance_sheet::BalanceSheetLine>());
    });
    // One handler serves both buttons; the base form's guard hands it the button clicked.
    B_Imprime->OnClick = [this](QObject* Sender) { B_VisualizaClick(Sender); };
}

TF_RBalancoPatrimonialFinanceiro::~TF_RBalancoPatrimonialFinanceiro() {
    if (F_RBalancoPatrimonialFinanceiro == this) F_RBalancoPatrimonialFinanceiro = nullptr;
}

platform::report::Report& TF_RBalancoPatrimonialFinanceiro::ppReport() const {
    return m_layout->ppReport;
}

// Q_EmpresaLocal is Q_Empresa's list plus a row with code 0 and the text ' <Todas>', which the
// statements read as every local company. With order by 1, that row sorts before any positive
// company code.
void TF_RBalancoPatrimonialFinanceiro::createQueries() {
    const auto lookup = [this](const char* name, const QString& sql) {
        auto* query = new platform::db::Query(this);
        query->setObjectName(QString::fromLatin1(name));
        query->setDatabaseName(TDataModule_Library::alias());
        query->setSql(sql);
        return query;
    };
    const QString companies = QString::fromUtf8(kCompanies);
    Q_Empresa = lookup("Q_Empresa", companies + QStringLiteral("\n order by 1"));
    Q_EmpresaLocal =
        lookup("Q_EmpresaLocal",
               companies + QStringLiteral("\nunion all\nselect 0, ' <Todas>', ' <Todas>' from vanto.dual"
                                          "\n order by 1"));

    const auto statement = [this](const char* name, void (*prepare)(platform::db::Query&)) {
        auto* query = new platform::db::Query(this);
        query->setObjectName(QString::fromLatin1(name));
        prepare(*query);
        return query;
    };
    Qr_Relatorio = statement("Qr_Relatorio", reports::balance_sheet::prepareQr_Relatorio);
    Qr_Estoque = statement("Qr_Estoque", reports::balance_sheet::prepareQr_Estoque);
    Qr_Passivo = statement("Qr_Passivo", reports::balance_sheet::prepareQr_Passivo);
    // These handlers run inside Qr_Relatorio->open(), so the stage text changes before each
    // following statement starts. They read m_parameters, which prepareRequest must fill before
    // the open.
    Qr_Relatorio->setAfterOpen([this](platform::db::Query& report) {
        showStage(QStringLiteral("Calculando o estoque e os outros ativos (2/3)..."));
        reports::balance_sheet::Qr_RelatorioAfterOpen(report, *Qr_Estoque, *Qr_Passivo, m_parameters);
    });
    Qr_Estoque->setAfterOpen(
        [this](platform::db::Query&) { showStage(QStringLiteral("Calculando o passivo (3/3)...")); });
}

// Labels span from x 0 to kLabelsEnd and are right-aligned, so every caption ends at the same edge
// whatever its length.
void TF_RBalancoPatrimonialFinanceiro::placeLabel(QLabel* label, int top) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(platform::ui::ToolBarStrip::belowStrip({0, top, kLabelsEnd, 21}));
}

void TF_RBalancoPatrimonialFinanceiro::createControls() {
    QWidget* area = clientArea();
    const auto label = [area, this](const char* name, const QString& text, int top) {
        auto* widget = new QLabel(text, area);
        widget->setObjectName(QString::fromLatin1(name));
        placeLabel(widget, top);
        return widget;
    };
    // Geometry goes through ToolBarStrip::belowStrip like the labels', so a label and a control
    // given the same top line up.
    const auto place = [](QWidget* control, const char* name, int left, int top, int width, int height = 21) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(platform::ui::ToolBarStrip::belowStrip({left, top, width, height}));
    };
    const auto lookupBox = [&](const char* name, platform::db::Query* query, int top) {
        auto* box = new platform::ui::LookupComboBox(area);
        box->setListSource(query);
        box->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
        box->setListField(QStringLiteral("RAZAO_SOCIAL"));
        place(box, name, kControlsStart, top, 356);
        return box;
    };

    Label10 = label("Label10", QStringLiteral("Empresa Local"), 59);
    cbxEmpresaLocal = lookupBox("cbxEmpresaLocal", Q_EmpresaLocal, 59);
    Label1 = label("Label1", QStringLiteral("Empresa"), 83);
    cbxEmpresa = lookupBox("cbxEmpresa", Q_Empresa, 83);

    Label4 = label("Label4", QStringLiteral("Período Emissão"), 107);
    Edt_DataInicio = new platform::ui::DateEdit(area);
    place(Edt_DataInicio, "Edt_DataInicio", kControlsStart, 107, 122);
    Edt_DataFim = new platform::ui::DateEdit(area);
    // The end date sits at 248: the start box's 118 plus its width of 122 plus an 8-pixel gap.
    place(Edt_DataFim, "Edt_DataFim", 248, 107, 122);
    Label7 = label("Label7", QStringLiteral("Data Base"), 132);
    Edt_DataBase = new platform::ui::DateEdit(area);
    place(Edt_DataBase, "Edt_DataBase", kControlsStart, 132, 122);

    Label12 = label("Label12", QStringLiteral("Almoxarifado"), 157);
    MAlmoxarifado = new platform::ui::Memo(area);
    MAlmoxarifado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(MAlmoxarifado, "MAlmoxarifado", kControlsStart, 157, 80, 84);
    Btn_PesquisaAlmoxarifado = new platform::ui::SpeedButton(area, QString(), QStringLiteral("Consulta ..."),
                                                             platform::ui::Glyph::Search);
    // A small flat button beside the memo's top edge, smaller than a tool-bar button.
    Btn_PesquisaAlmoxarifado->setFixedSize(20, 20);
    // 202 is the memo's left of 118 plus its width of 80 plus 4, so the button sits just right of
    // the memo, one pixel below its top.
    place(Btn_PesquisaAlmoxarifado, "Btn_PesquisaAlmoxarifado", 202, 158, 20, 20);
    Btn_PesquisaAlmoxarifado->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Btn_PesquisaAlmoxarifado->OnClick = [this](QObject* Sender) { Btn_PesquisaAlmoxarifadoClick(Sender); };

    // The company comes before the local company although it stands below it.
    setTabOrder(cbxEmpresa, cbxEmpresaLocal);
    setTabOrder(cbxEmpresaLocal, Edt_DataInicio);
    setTabOrder(Edt_DataInicio, Edt_DataFim);
    setTabOrder(Edt_DataFim, Edt_DataBase);
    setTabOrder(Edt_DataBase, MAlmoxarifado);
}

// Diverges when the local clock is more than 0.125 days from the server's in either direction.
// Server 100.5 and local 100.7 are 0.2 apart and diverge; 100.5 and 100.6 do not.
bool TF_RBalancoPatrimonialFinanceiro::clocksDiverge(double server, double local) {
    return server - kMaxClockDifference > local || server + kMaxClockDifference < local;
}

void TF_RBalancoPatrimonialFinanceiro::Exibir(bool Modal) {
    const double server = data::DataServidor();
    const double local = platform::DateTime::fromQDateTime(platform::localNow());
    // A non-modal display skips the clock check and keeps the form alive.
    if (!Modal) {
        show();
        return;
    }
    // Whether the warning is shown or the form has run, the form deletes itself afterwards, so the
    // caller may not use it once Exibir(true) returns.
    if (clocksDiverge(server, local)) {
        showWarning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    } else {
        exec();
    }
    // A modal form lives for one display only.
    delete this;
}

void TF_RBalancoPatrimonialFinanceiro::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    const QDate today = platform::localNow().date();
    Edt_DataInicio->setDate(today);
    Edt_DataFim->setDate(today);
    Edt_DataBase->setDate(today);
    Q_Empresa->open();
    cbxEmpresa->setKeyValue(data::EmpresaAtual());
    // The session's company may be one this user may not see (or 0, all): the box then starts on
    // the first company the user may see, and stays empty when there is none.
    if (cbxEmpresa->keyValue().isNull() && Q_Empresa->recordCount() > 0)
        cbxEmpresa->setKeyValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).valueAt(0));
    // Closed and reopened so the local company list is reread on every show before 0, the <Todas>
    // row, is selected.
    Q_EmpresaLocal->close();
    Q_EmpresaLocal->open();
    cbxEmpresaLocal->setKeyValue(0);
}

QStringList TF_RBalancoPatrimonialFinanceiro::listWarehouses() {
    data::LimparClausulaIn(kWarehouseListKey);
    QStringList listed;
    for (const QString& line : MAlmoxarifado->lines()) {
        if (line.isEmpty()) continue;
        // A line that is no integer stops here; the codes listed before it stay listed.
        data::InserirClausulaIn(kWarehouseListKey, platform::Variant(platform::textToInt32(line)));
        listed << line;
    }
    return listed;
}

void TF_RBalancoPatrimonialFinanceiro::Btn_PesquisaAlmoxarifadoClick(QObject*) {
    // The lookup leaves out the warehouses the memo already lists.
    listWarehouses();
    MAlmoxarifado->setFocus();
    const platform::Variant company = cbxEmpresa->keyValue();
    // The company code comes from the company lookup's own rows, never from typed text. Without a
    // company (the user may see none) no filter is added: the permission check offers nothing.
    const QString companyFilter =
        company.isNull() || company.toInt() == 0
            ? QString()
            : QStringLiteral(" and  codigo_empresa = ") + QString::number(company.toInt());
    // Only active warehouses of companies the user may see are offered, ordered by code. A company
    // code of 0 adds no company filter, so warehouses of every permitted company appear.
    const QString sql =
        QStringLiteral("select tmp.codigo_almoxarifado \"Código\", tmp.nome \"Descrição\" from ("
                       "select codigo_almoxarifado, nome, ativo from vanto_mat.almoxarifado "
                       "where vanto.permissao_empresa(codigo_empresa) = 1 "
                       "and not exists (select 1 from vanto.clausula_in c where c.chave = 1 "
                       "and c.numero = almoxarifado.codigo_almoxarifado)") +
        companyFilter + QStringLiteral(" and ativo  = 1") +
        QStringLiteral(" order by codigo_almoxarifado asc") + QStringLiteral(") tmp");
    const platform::Variant chosen =
        F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, QStringLiteral("Código"));
    // A chosen code is appended as a new memo line; a null result adds nothing.
    if (!chosen.isNull()) MAlmoxarifado->appendPlainText(chosen.toString());
}

bool TF_RBalancoPatrimonialFinanceiro::prepareRequest() {
    // The box holds only a company its list offers; empty, the user may see no company at all.
    if (cbxEmpresa->keyValue().isNull()) {
        showWarning(QStringLiteral("Atenção! A Empresa deve ser informada!."));
        cbxEmpresa->setFocus();
        return false;
    }
    if (!data::ValidarPeriodo(toDays(Edt_DataInicio->date()), toDays(Edt_DataFim->date()), Edt_DataInicio,
                              Edt_DataFim))
        return false;
    // Open titles are valued at the base date: without one there is nothing to value.
    if (!Edt_DataBase->date()) {
        showWarning(QStringLiteral("Atenção! A Data Base deve ser informada!."));
        Edt_DataBase->setFocus();
        return false;
    }
    // Cleared first, so a warehouse line that is no integer, which stops listWarehouses, leaves
    // the header's warehouse caption empty rather than holding the previous run's list.
    Almoxarifado.clear();
    const QStringList listed = listWarehouses();
    Almoxarifado = listed.join(u',');
    // Only non-empty lines are listed, so a memo holding only blank lines also ends here.
    if (Almoxarifado.trimmed().isEmpty()) {
        showWarning(QStringLiteral("Atenção! O Almoxarifado deve ser informado!."));
        MAlmoxarifado->setFocus();
        return false;
    }

    // Closed before binding so the new values take effect when runChain opens it. m_parameters is
    // filled here because the after-open chain binds the same values into the other two
    // statements.
    Qr_Relatorio->close();
    m_parameters.company = cbxEmpresa->keyValue().toDouble();
    m_parameters.startDate = toDays(Edt_DataInicio->date());
    m_parameters.endDate = toDays(Edt_DataFim->date());
    m_parameters.baseDate = toDays(Edt_DataBase->date());
    m_parameters.localCompany = cbxEmpresaLocal->keyValue().toDouble();
    reports::balance_sheet::bindParameters(*Qr_Relatorio, m_parameters);
    runChain();
    return true;
}

void TF_RBalancoPatrimonialFinanceiro::runChain() {
    platform::db::Database* database = platform::db::Database::find(TDataModule_Library::alias());
    // Without a live connection, the open runs without a CancellableRun: m_run stays null,
    // showStage does nothing, and the chain cannot be stopped.
    if (!database || !database->connected()) {
        Qr_Relatorio->open(); // connects, then runs as below without the status line
        return;
    }
    CancellableRun run(*clientArea(), *database);
    m_run = &run;
    // m_run points at a stack object. The guard, destroyed before run, clears it on every way out,
    // including a throw.
    const auto forget = qScopeGuard([this] { m_run = nullptr; });
    showStage(QStringLiteral("Calculando o ativo financeiro (1/3)..."));
    try {
        Qr_Relatorio->open(); // opens the other two statements before it returns
    } catch (const platform::db::DatabaseError&) {
        // Any database error that was not a user cancel goes to the caller unchanged.
        if (!run.cancelled()) throw;
        // Stopped by the user: no half chain stays open, and nothing more is said.
        Qr_Passivo->close();
        Qr_Estoque->close();
        Qr_Relatorio->close();
        // Abort ends the click silently, as a failed prepareRequest does.
        throw platform::Abort();
    }
}

void TF_RBalancoPatrimonialFinanceiro::openLineDetails(const reports::balance_sheet::BalanceSheetLine& line) {
    // Over the preview the line was opened from.
    reports::balance_sheet::BalanceSheetDetailWindow window(line, m_parameters, *this, F_Preview);
    // Modal, so the link click waits until the detail window closes.
    window.exec();
}

void TF_RBalancoPatrimonialFinanceiro::showStage(const QString& text) {
    // Outside runChain m_run is null, so stage texts from an open elsewhere are dropped.
    if (m_run) m_run->setStage(text);
}

void TF_RBalancoPatrimonialFinanceiro::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    // A failed check has already warned the user, so Abort stops the click without another
    // message. Sender then picks the printer for B_Imprime and the preview for the other button.
    if (!prepareRequest()) throw platform::Abort();
    if (Sender == B_Imprime) {
        dialogPrinter().print(ppReport());
    } else {
        Preview(Sender, ppReport());
    }
}

void TF_RBalancoPatrimonialFinanceiro::ppReportBeforePrint() {
    BalanceSheetLayout& report = layout();
    if (report.ppImage1->isVisible() && report.ppImage1->tag() == 0) {
        // Tried once per form: a logo that cannot be read leaves the header without one.
        report.ppImage1->setTag(1);
        try {
            if (const std::unique_ptr<QImage> logo = data::LogotipoEmpresa())
                report.ppImage1->setImage(*logo);
        } catch (...) {
        }
    }
    const QString nameColumn = QStringLiteral("RAZAO_SOCIAL");
    // Names come from the current row of each lookup query, and dates from the edits' displayed
    // text, not from the bound day counts.
    report.ppEmpresaLocal->setCaption(Q_EmpresaLocal->fieldByName(nameColumn).asString());
    report.ppEmpresa->setCaption(Q_Empresa->fieldByName(nameColumn).asString());
    report.ppPeriodo->setCaption(Edt_DataInicio->text() + QStringLiteral(" a ") + Edt_DataFim->text());
    report.ppDataBase->setCaption(Edt_DataBase->text());
    // Almoxarifado is the comma-joined memo list from the last prepareRequest, such as "3,7".
    report.ppAlmoxarifado->setCaption(Almoxarifado);
    report.ppNomeUsuario->setCaption(data::UsuarioAtual());
}
