/*
 * The report preview dialog: a toolbar with printing, page navigation, zoom and search around a
 * ReportViewer, plus a status line. The report is drawn onto the screen device the first time the
 * page box is entered after the dialog shows; Executed guards this. Later pages are made from the
 * event loop, and their failures reach screenGenerationFailed. The page box holds the keyboard:
 * its key handler scrolls and pages the viewer, and leaving it goes to the page typed. Printing
 * and searching first wait for screen generation to end, so they see every page.
 */
#include "forms/U_Preview.h"

#include "forms/NumEdit.h"
#include "forms/PreviewSearch.h"
#include "forms/ReportPrinting.h"
#include "platform/core/TextConversion.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ScreenDevice.h"
#include "platform/ui/Abort.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/EventHook.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

// The destructor clears this only while it still points at the dialog being destroyed.
TF_Preview* F_Preview = nullptr;

using platform::report::ReportViewer;
using platform::ui::connectHandler;
using platform::ui::onClicked;
using platform::ui::onTriggered;

namespace {

// percentage is read only when mode is Percentage.
struct ZoomChoice {
    const char16_t* caption;
    ReportViewer::ZoomMode mode;
    int percentage;
};

// AdrockComboBox1Change matches combo items to this table by caption, and FormShow picks item 0,
// page width. "Tamanho Normal" and "100%" both give 100%.
const std::array<ZoomChoice, 9> zoomTable{{
    {u"Largura da Página", ReportViewer::ZoomMode::PageWidth, 0},
    {u"Página Inteira", ReportViewer::ZoomMode::WholePage, 0},
    {u"Tamanho Normal", ReportViewer::ZoomMode::Percentage, 100},
    {u"10%", ReportViewer::ZoomMode::Percentage, 10},
    {u"25%", ReportViewer::ZoomMode::Percentage, 25},
    {u"50%", ReportViewer::ZoomMode::Percentage, 50},
    {u"75%", ReportViewer::ZoomMode::Percentage, 75},
    {u"100%", ReportViewer::ZoomMode::Percentage, 100},
    {u"150%", ReportViewer::ZoomMode::Percentage, 150},
}};

// Keys the line moves scroll by on Page Up and Page Down.
constexpr int linesPerPageKey = 10;

const QColor captionColor(Qt::darkBlue);

// Buttons take no focus, so clicking one leaves the keyboard on the page box.
QToolButton* toolBarButton(QWidget* parent, const QString& caption, const QString& hint,
                           QStyle::StandardPixmap glyph) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setIconSize({24, 24});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(65, 50);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, captionColor);
    button->setPalette(palette);
    return button;
}

QToolButton* navigationButton(QWidget* parent, const QString& hint, QStyle::StandardPixmap glyph) {
    auto* button = new QToolButton(parent);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(25, 25);
    return button;
}

QLabel* panelTitle(QWidget* parent, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, captionColor);
    label->setPalette(palette);
    return label;
}

// 49 high, so the panel fits inside the 50-high Panel4.
QFrame* loweredPanel(QWidget* parent, int width) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedSize(width, 49);
    return panel;
}

QAction* separator(QObject* parent) {
    auto* action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

} // namespace

// The viewer is created first because the screen device and the search hold references to it. The
// toolbar comes before the popup menu, which installs filters on its controls, and handlers are
// bound last.
TF_Preview::TF_Preview(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(QStringLiteral("Visualização"));
    resize(979, 692);

    ppViewer1 = new ReportViewer(this);
    // The keyboard belongs to the page box, which scrolls the viewer for it.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    ppViewer1->setZoomMode(ReportViewer::ZoomMode::PageWidth);
    m_screen = std::make_unique<platform::report::ScreenDevice>(*ppViewer1);
    m_search = std::make_unique<PreviewSearch>(*ppViewer1);

    createToolBar();

    Panel1 = new QFrame(this);
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    QPalette statusPalette = L_Status->palette();
    statusPalette.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(statusPalette);
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    statusLayout->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    auto* toolBarBorder = new QFrame(this);
    toolBarBorder->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(toolBarBorder);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    createPopupMenu();
    bindHandlers();
    setTabOrder(NumEdit1, AdrockComboBox1);
}

TF_Preview::~TF_Preview() {
    if (F_Preview == this) F_Preview = nullptr;
}

void TF_Preview::createToolBar() {
    ToolBar1 = new QFrame(this);
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameStyle(QFrame::NoFrame);
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 2, 0, 2);
    bar->setSpacing(0);

    B_Sair = toolBarButton(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                           QStyle::SP_DialogCloseButton);
    B_Imprime = toolBarButton(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                              QStyle::SP_FileDialogDetailedView);
    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    ToolButton7->setFixedWidth(8);

    // Fixed width; the zoom panel's width varies with its list, so the panels do not stretch.
    Panel4 = new QWidget(ToolBar1);
    Panel4->setFixedSize(543, 50);
    auto* panels = new QHBoxLayout(Panel4);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(3);

    Panel2 = loweredPanel(Panel4, 155);
    Label2 = panelTitle(Panel2, QStringLiteral("Paginação"));
    SpeedButton3 = navigationButton(Panel2, QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = navigationButton(Panel2, QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(TNumEdit::TAlignment::taCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    QFont pageFont = NumEdit1->font();
    pageFont.setBold(true);
    pageFont.setPointSize(10);
    NumEdit1->setFont(pageFont);
    SpeedButton5 = navigationButton(Panel2, QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = navigationButton(Panel2, QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    auto* pagination = new QVBoxLayout(Panel2);
    pagination->setContentsMargins(2, 1, 2, 1);
    pagination->setSpacing(0);
    pagination->addWidget(Label2);
    auto* navigation = new QHBoxLayout;
    navigation->setSpacing(0);
    for (QWidget* control : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                             static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                             static_cast<QWidget*>(SpeedButton6)})
        navigation->addWidget(control);
    pagination->addLayout(navigation);

    // Created without a parent because Panel3's width depends on the list's width; it is parented
    // to Panel3 once that is known.
    AdrockComboBox1 = new QComboBox;
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    for (const ZoomChoice& choice : zoomTable)
        AdrockComboBox1->addItem(QString::fromUtf16(choice.caption));
    // Wider than designed when the style's font needs it, so that no caption is cut.
    const int listWidth = std::max(124, AdrockComboBox1->sizeHint().width());
    AdrockComboBox1->setFixedWidth(listWidth);
    Panel3 = loweredPanel(Panel4, listWidth + 14);
    AdrockComboBox1->setParent(Panel3);
    Label3 = panelTitle(Panel3, QStringLiteral("Zoom"));
    auto* zoom = new QVBoxLayout(Panel3);
    zoom->setContentsMargins(6, 1, 6, 2);
    zoom->setSpacing(0);
    zoom->addWidget(Label3);
    zoom->addWidget(AdrockComboBox1);

    // The search box, beside the zoom: Ctrl+F comes here, Enter and F3 find the next match.
    auto* findPanel = loweredPanel(Panel4, 190);
    m_findBox = new QLineEdit(findPanel);
    m_findBox->setObjectName(QStringLiteral("findText"));
    m_findBox->setToolTip(QStringLiteral("Texto a localizar (Ctrl+F; F3: próximo)"));
    auto* find = new QVBoxLayout(findPanel);
    find->setContentsMargins(6, 1, 6, 2);
    find->setSpacing(0);
    find->addWidget(panelTitle(findPanel, QStringLiteral("Localizar")));
    find->addWidget(m_findBox);

    panels->addWidget(Panel2);
    panels->addWidget(Panel3);
    panels->addWidget(findPanel);
    panels->addStretch();

    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    bar->addWidget(ToolButton7);
    bar->addWidget(Panel4);
    m_findButton =
        toolBarButton(ToolBar1, QStringLiteral("&Localizar"),
                      QStringLiteral("Localizar um texto no relatório"), QStyle::SP_FileDialogContentsView);
    m_findButton->setObjectName(QStringLiteral("B_Localizar"));
    bar->addWidget(m_findButton);
    bar->addStretch();
}

void TF_Preview::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    Imprime1 = new QAction(QStringLiteral("Imprime"), this);
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = separator(this);
    Irparapgina1 = new QAction(QStringLiteral("Ir para página ..."), this);
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = new QAction(QStringLiteral("Zoom"), this);
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = separator(this);
    Sair1 = new QAction(QStringLiteral("Sair"), this);
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // The separators are shared between the menu and the window. Their shortcuts are empty, which
    // eventFilter skips.
    const QList<QAction*> items{Imprime1, N1, Irparapgina1, Zoom1, N3, Sair1};
    PopupMenu1->addActions(items);
    // Added to the window as well, so that their shortcuts work wherever the focus is.
    addActions(items);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    // The menu's shortcuts come before the controls' own use of the same keys (Ctrl+Z is undo in
    // an edit box).
    NumEdit1->installEventFilter(this);
    AdrockComboBox1->installEventFilter(this);
}

void TF_Preview::bindHandlers() {
    // Runs on every show, not only the first, so reopening the dialog resets it.
    new platform::ui::EventHook(this, QEvent::Show, [this] { FormShow(); });
    NumEdit1->OnEnter = [this](QObject*) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers Shift) {
        NumEdit1KeyDown(Key, Shift);
    };
    connectHandler(ppViewer1, &ReportViewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    connectHandler(ppViewer1, &ReportViewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
    connectHandler(ppViewer1, &ReportViewer::linkActivated, this,
                   [this](const QVariant& key) { openLine(key); });
    // The pages after the first are made from the event loop: their errors arrive here.
    connectHandler(m_screen.get(), &platform::report::ScreenDevice::failed, this,
                   [this] { screenGenerationFailed(); });
    // activated fires only on a user's choice, so FormShow's setCurrentIndex(0) does not run this
    // handler.
    connectHandler(AdrockComboBox1, &QComboBox::activated, this, [this] { AdrockComboBox1Change(); });
    onClicked(SpeedButton3, [this] { ppViewer1->firstPage(); });
    onClicked(SpeedButton4, [this] { ppViewer1->priorPage(); });
    onClicked(SpeedButton5, [this] { ppViewer1->nextPage(); });
    onClicked(SpeedButton6, [this] { ppViewer1->lastPage(); });
    onClicked(B_Imprime, [this] { B_ImprimeClick(); });
    onClicked(B_Sair, [this] { B_SairClick(); });
    onTriggered(Imprime1, [this] { B_Imprime->click(); });
    // Focusing the page box may also start generating the report through its enter handler.
    onTriggered(Irparapgina1, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    onTriggered(Zoom1, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    onTriggered(Sair1, [this] { B_Sair->click(); });

    auto* findFocus = new QAction(this);
    findFocus->setShortcut(QKeySequence::Find);
    auto* findNext = new QAction(this);
    findNext->setShortcut(QKeySequence(Qt::Key_F3));
    addActions({findFocus, findNext});
    onTriggered(findFocus, [this] {
        m_findBox->setFocus(Qt::ShortcutFocusReason);
        m_findBox->selectAll();
    });
    onTriggered(findNext, [this] { findText(); });
    connectHandler(m_findBox, &QLineEdit::returnPressed, this, [this] { findText(); });
    // With an empty search box, the button puts the focus there instead of searching.
    onClicked(m_findButton, [this] {
        if (m_findBox->text().isEmpty())
            m_findBox->setFocus(Qt::OtherFocusReason);
        else
            findText();
    });
}

// On ShortcutOverride, a key that matches a menu item's shortcut is left unaccepted and filtered
// out of the control, so the menu's action fires. Other events pass to QDialog's filter.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The whole key combination is compared as a one-key sequence, so Ctrl+Shift+Z does not
        // match Ctrl+Z.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* item : PopupMenu1->actions()) {
            if (!item->isSeparator() && item->shortcut() == pressed) {
                // Left unaccepted, the key goes to the shortcut instead of the control.
                event->ignore();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The report is kept by pointer and used by later handlers, so it must outlive exec().
void TF_Preview::Execute(platform::report::Report& Report) {
    m_report = &Report;
    // Centred at its design size for a desktop that cannot maximize it.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::FormShow() {
    // Cleared before the page box gets focus, so the report is generated again on this showing.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->setZoomMode(ReportViewer::ZoomMode::PageWidth);
    NumEdit1->setFocus();
}

// Executed is set only after print returns. If print throws, the next entry tries again.
void TF_Preview::NumEdit1Enter() {
    if (Executed || !m_report) return;
    m_screen->print(*m_report);
    Executed = true;
}

void TF_Preview::NumEdit1Exit() {
    // The value reaches goToPage as text converted to a whole number.
    const QString text = platform::floatToText(NumEdit1->Value());
    ppViewer1->goToPage(platform::textToInt32(text));
    // A page outside the document shows the nearest one; the box says which.
    if (NumEdit1->Value() != ppViewer1->currentPage() && ppViewer1->currentPage() > 0) ppViewer1PageChange();
}

// The largest useful vertical scroll value. Example: range 3000 and client height 800 give 2200; a
// page shorter than the view gives 0.
int TF_Preview::pageBottom() const {
    return std::max(0, ppViewer1->verticalRange() - ppViewer1->clientHeight());
}

void TF_Preview::NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    QScrollBar& vertical = *ppViewer1->verticalScrollBar();
    QScrollBar& horizontal = *ppViewer1->horizontalScrollBar();
    // Ctrl alone; Ctrl+Shift+Home, for example, scrolls to the top of the page instead of going to
    // the first page.
    const bool exactlyCtrl =
        (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    // Key is never changed, so every key also reaches the page box itself.
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A line chosen on the page shown opens, unless another page was typed.
        if (ppViewer1->chosenLink().isValid() && NumEdit1->Value() == ppViewer1->currentPage())
            openLine(ppViewer1->chosenLink());
        else
            NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // At the top of any page after the first, Page Up goes to the previous page and shows its
        // bottom. Otherwise it scrolls up 10 steps, e.g. 200 pixels for a step of 20.
        if (vertical.value() == 0 && ppViewer1->currentPage() > 1) {
            ppViewer1->priorPage();
            vertical.setValue(pageBottom());
        } else {
            vertical.setValue(vertical.value() - linesPerPageKey * vertical.singleStep());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: at the bottom of any page but the last, Page Down shows the next
        // page from its top.
        if (vertical.value() == pageBottom() && ppViewer1->currentPage() < ppViewer1->pageCount()) {
            ppViewer1->nextPage();
            vertical.setValue(0);
        } else {
            vertical.setValue(vertical.value() + linesPerPageKey * vertical.singleStep());
        }
        break;
    case Qt::Key_Home:
        if (exactlyCtrl)
            ppViewer1->firstPage();
        else
            vertical.setValue(0);
        break;
    case Qt::Key_End:
        if (exactlyCtrl)
            ppViewer1->lastPage();
        else
            vertical.setValue(pageBottom());
        break;
    case Qt::Key_Left:
        horizontal.setValue(horizontal.value() - horizontal.singleStep());
        break;
    case Qt::Key_Right:
        horizontal.setValue(horizontal.value() + horizontal.singleStep());
        break;
    case Qt::Key_Up:
        vertical.setValue(vertical.value() - vertical.singleStep());
        break;
    case Qt::Key_Down:
        vertical.setValue(vertical.value() + vertical.singleStep());
        break;
    default:
        break;
    }
}

// Keeps the page box in step with pages changed by the buttons, keys or the viewer.
void TF_Preview::ppViewer1PageChange() {
    NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::ppViewer1StatusChange() {
    L_Status->setText(ppViewer1->statusText());
}

// The choice is looked up by caption. Afterwards the focus returns to the page box, so the keys
// scroll the viewer again.
void TF_Preview::AdrockComboBox1Change() {
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomChoice& choice : zoomTable) {
        if (chosen != QString::fromUtf16(choice.caption)) continue;
        if (choice.mode == ReportViewer::ZoomMode::Percentage)
            ppViewer1->setZoomPercentage(choice.percentage);
        else
            ppViewer1->setZoomMode(choice.mode);
        break;
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Returns at once when nothing is being generated. Otherwise a nested event loop runs until the
// device reports finished or failed, so the remaining pages can still be made.
void TF_Preview::finishScreenGeneration() {
    if (!m_screen->isGenerating()) return;
    QEventLoop waiting;
    connect(m_screen.get(), &platform::report::ScreenDevice::finished, &waiting, &QEventLoop::quit);
    connect(m_screen.get(), &platform::report::ScreenDevice::failed, &waiting, &QEventLoop::quit);
    waiting.exec();
    // The failure has been reported already (screenGenerationFailed); the pages are incomplete.
    if (m_screen->failure()) throw platform::Abort();
}

void TF_Preview::screenGenerationFailed() {
    // As when the first page fails: the next visit of the page box generates the report again.
    Executed = false;
    // The failure is rethrown from the signal handler.
    std::rethrow_exception(m_screen->failure());
}

// Before the report is on screen, the printer generates it on its own. Otherwise the pages already
// shown are printed under the report's job name.
void TF_Preview::B_ImprimeClick() {
    if (!m_report) return;
    const platform::report::PrinterDevice printer = dialogPrinter();
    if (!Executed) {
        printer.print(*m_report);
        return;
    }
    // The pages on screen are printed as they are, once the last of them has been made.
    finishScreenGeneration();
    printer.print(m_screen->document(), m_report->jobName());
}

// Does nothing without a report or text. Otherwise it generates and finishes every page first,
// then shows either the viewer's status or "não encontrado".
void TF_Preview::findText() {
    if (!m_report || m_findBox->text().isEmpty()) return;
    // Every page is searched: the ones not made yet are made first.
    if (!Executed) NumEdit1Enter();
    finishScreenGeneration();
    const bool found = m_search->findNext(m_findBox->text());
    L_Status->setText(found ? ppViewer1->statusText() : QStringLiteral("não encontrado"));
}

// Does nothing when there is no report or the report has no link handler.
void TF_Preview::openLine(const QVariant& key) {
    if (m_report && m_report->linkHandler()) m_report->linkHandler()(key);
}

// Ends exec() with a rejected result.
void TF_Preview::B_SairClick() {
    reject();
}
