/*
 * Implements the shared error dialog and its two branches. Translate chooses the branch from the
 * exception text. For the accounting mark, the server records the inconsistencies and the report
 * form opens if any rows exist. The form is then released and the rows cleared; an error from the
 * report is rethrown only after that cleanup. Otherwise showMessage keeps the raw text, asks the
 * server for the user text and shows it modally. The OK button and the memo's popup menu close the
 * dialog or copy its texts.
 */
#include "errors/U_Erro.h"

#include "data/U_Datamodule_Library.h"
#include "errors/ErrorArtwork.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/SecretRedaction.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClipboardService.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/widgets/Memo.h"
#include "platform/ui/widgets/PopupMenu.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <memory>

using platform::db::Query;
using platform::ui::Application;

TF_Erro* F_Erro = nullptr;

namespace {

const QString kAccountingMark = QStringLiteral("CTB_ONLINE");
const QColor kNavy(0, 0, 128);

// Runs an anonymous block on the library's connection through a query of its own.
void runBlock(const QStringList& parts) {
    Query query;
    query.setDatabaseName(TDataModule_Library::alias());
    // The pieces are joined as they are, without line breaks.
    query.setSql(parts.join(QString()));
    // The query lives on the stack, so it is freed when the block returns; a server error
    // propagates to the caller.
    query.execSql();
}

void recordInconsistencies() {
    // Joined, this becomes one line; the call's two leading spaces are what keep it apart from
    // BEGIN.
    runBlock({QStringLiteral("BEGIN"),
              QStringLiteral("  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
              QStringLiteral("END;")});
}

void clearInconsistencies() {
    // Resets through the server routine, then deletes every row of the inconsistency table, so the
    // next accounting error starts from an empty set.
    runBlock({QStringLiteral("BEGIN"),
              QStringLiteral("  VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
              QStringLiteral("  DELETE VANTO_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;")});
}

// Creates the report form, and shows it when the server recorded any inconsistency.
void showReport() {
    Application* application = Application::instance();
    // Created through the application when one exists, otherwise with new. The global is set
    // before the query runs, so releaseReport finds the form even if opening fails.
    F_ProcessarContabilizacaoInconsistencia =
        application ? application->create<TF_ProcessarContabilizacaoInconsistencia>()
                    : new TF_ProcessarContabilizacaoInconsistencia;
    Query& inconsistencies = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
    // Reopened so the grid reads the rows as they stand now; with none, the form is created but
    // never shown.
    inconsistencies.close();
    inconsistencies.open();
    if (inconsistencies.recordCount() > 0) F_ProcessarContabilizacaoInconsistencia->exec();
}

// The report form goes once the pending window messages are processed.
void releaseReport() {
    TF_ProcessarContabilizacaoInconsistencia* form = F_ProcessarContabilizacaoInconsistencia;
    // The global is cleared before deletion is queued, so no later code reaches the departing
    // form; a null global does nothing.
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    if (form) form->deleteLater();
}

QString withCrLfBreaks(QString text) {
    // CR LF is first reduced to LF so the second step does not double its CR: "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

} // namespace

QString technicalInformation(const QString& shownMessage, const QString& technicalMessage) {
    // Five entries; the empty one becomes a blank line between the sections. Only the shown text
    // is converted; the technical text keeps its own breaks.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), withCrLfBreaks(shownMessage),
                            QString(), QStringLiteral("****** Mensagem Técnica ******"), technicalMessage};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

TF_Erro::TF_Erro(QWidget* AOwner)
    : Form(AOwner), Image1(new QLabel(clientArea())), Image2(new QLabel(clientArea())),
      Memo1(new platform::ui::Memo(clientArea())), SpeedButton1(new QPushButton(clientArea())),
      PopupMenu1(new platform::ui::PopupMenu(this)) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setResizable(false);
    // Frameless and fixed at 479×208; the background label below covers the whole client area from
    // the top-left.
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(errors::errorBackground(QSize(479, 209)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The icon sits over the background, above the memo's text area.
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(errors::errorIcon(QSize(48, 49)));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Text, kNavy);
    memoColours.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoColours);
    // Starts with one empty line; showMessage replaces the text for each error.
    Memo1->setLines({QString()});

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonColours = SpeedButton1->palette();
    buttonColours.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(buttonColours);
    // The click runs inside platform::ui::dispatch rather than straight from the signal.
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { platform::ui::dispatch([this] { SpeedButton1Click(SpeedButton1); }); });

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addItem(
        QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"),
        QKeySequence(), [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                  QKeySequence(Qt::Key_Return), [this] { SpeedButton1Click(Fechar1); });
    // The menu opens from the memo, which is also given the focus.
    PopupMenu1->assignTo(Memo1);
    Memo1->setFocus();
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString message = QString::fromUtf8(E.what());
    // A case-sensitive test on the whole what() text, read as UTF-8.
    if (message.contains(kAccountingMark, Qt::CaseSensitive))
        showInconsistencies();
    else
        showMessage(message);
}

void TF_Erro::showInconsistencies() {
    // If recording fails, the exception leaves at once and nothing below runs.
    recordInconsistencies();
    std::exception_ptr falha;
    try {
        showReport();
    } catch (...) {
        falha = std::current_exception();
    }
    releaseReport();
    clearInconsistencies();
    if (falha) std::rethrow_exception(falha);
}

void TF_Erro::showMessage(const QString& message) {
    // The server reads the error's code and names from the text as it came; only what the user
    // sees or copies has its passwords taken out.
    sMensagemTecnica = message;
    {
        // Held by unique_ptr, so the query is deleted when the block ends.
        const std::unique_ptr<Query> query = std::make_unique<Query>(this);
        query->setDatabaseName(TDataModule_Library::alias());
        query->setSql(QStringLiteral("select vanto.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The raw text is the function's only argument, bound as a string.
        query->paramByName(QStringLiteral("1")).setAsString(sMensagemTecnica);
        query->open();
        // The server gives back a text it has no user text for as it came.
        Memo1->setPlainText(
            platform::redactSecrets(query->fieldByName(QStringLiteral("mensagem")).asString()));
    }
    // Centred on the primary screen when there is one; otherwise the dialog stays where it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Memo1->setFocus();
    // Modal: returns once OK or Fechar calls done with Accepted.
    exec();
}

void TF_Erro::SpeedButton1Click(QObject*) {
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    // The memo already holds redacted text; the technical text is redacted here because
    // sMensagemTecnica keeps it raw.
    platform::ui::clipboardService().setText(
        technicalInformation(Memo1->toPlainText(), platform::redactSecrets(sMensagemTecnica)));
}
