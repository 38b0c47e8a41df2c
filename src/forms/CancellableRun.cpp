/*
 * Implements the cancellable run with three cooperating parts. A status bar is laid over the
 * bottom of the client area. An application-wide event filter swallows user input except clicks on
 * the cancel button. A hook on the database, which the driver calls while a statement runs, pumps
 * events at most once per interval. Cancelling marks the run, updates the bar and asks the
 * database to stop. The destructor removes the hook, the filter and the bar.
 */
#include "forms/CancellableRun.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Often enough for the window to feel alive, seldom enough to cost the engine nothing measurable.
constexpr std::chrono::milliseconds kResponseInterval(40);

// Close counts as user input, so closing the window is held back while a run lives.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

CancellableRun::CancellableRun(QWidget& clientArea, platform::db::Database& database)
    : m_database(database), m_bar(new QWidget(&clientArea)), m_stage(new QLabel(m_bar)),
      m_cancelButton(new QPushButton(QStringLiteral("Cancelar"), m_bar)) {
    m_bar->setObjectName(QStringLiteral("runStatus"));
    m_cancelButton->setObjectName(QStringLiteral("runCancel"));
    // Without focus the button cannot take a key press away from the filter's Esc handling.
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(8, 2, 8, 4);
    row->addWidget(m_stage, 1);
    row->addWidget(m_cancelButton);
    const int height = m_bar->sizeHint().height();
    // Placed from the client area's size at construction and not moved afterwards.
    m_bar->setGeometry(0, clientArea.height() - height, clientArea.width(), height);
    m_bar->setAutoFillBackground(true);
    m_bar->show();
    m_bar->raise();
    connect(m_cancelButton, &QPushButton::clicked, this, &CancellableRun::cancel);

    qApp->installEventFilter(this);
    m_lastResponse = std::chrono::steady_clock::time_point(); // the first look responds at once
    m_database.setWhileRunning([this] { keepResponding(); });
}

CancellableRun::~CancellableRun() {
    try {
        m_database.setWhileRunning({});
    } catch (...) { // the connection went away: so did its hook
    }
    qApp->removeEventFilter(this);
    delete m_bar;
}

void CancellableRun::setStage(const QString& text) {
    m_stage->setText(text);
}

QString CancellableRun::stage() const {
    return m_stage->text();
}

void CancellableRun::cancel() {
    // Presses after the first do nothing, so the database receives a single cancel request.
    if (m_cancelled) return;
    m_cancelled = true;
    m_stage->setText(QStringLiteral("Cancelando..."));
    m_cancelButton->setEnabled(false);
    m_database.cancel();
}

void CancellableRun::keepResponding() {
    const auto now = std::chrono::steady_clock::now();
    // With the 40 ms interval, hook calls at 0, 10 and 45 ms pump events only at 0 and 45 ms. The
    // first call pumps at once because m_lastResponse starts at the clock's epoch.
    if (now - m_lastResponse < kResponseInterval) return;
    m_lastResponse = now;
    QApplication::processEvents();
}

bool CancellableRun::eventFilter(QObject* watched, QEvent* event) {
    if (!isUserInput(event->type())) return false;
    // Esc cancels wherever it is typed, not just on the button, and the key is consumed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    // The cancel button takes its own clicks; everything else waits until the run ends.
    const bool onCancelButton =
        watched == m_cancelButton && event->type() != QEvent::Close && event->type() != QEvent::KeyPress;
    return !onCancelButton;
}
