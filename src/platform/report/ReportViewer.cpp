/*
 * Displays one page of an observed Document in a scroll area. The page's pixel scale comes from
 * the zoom mode and the viewport size. relayout turns that scale into scroll-bar ranges, and
 * pageOrigin and paintEvent turn the scroll values back into where the page is drawn. Document
 * signals keep the current page and the status text in step as pages arrive or are cleared. Clicks
 * and double clicks are hit-tested, in millimetres, against the link runs of the page shown.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/Document.h"
#include "platform/report/PagePainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {
// Margin in pixels on every side of the page, counted in both ranges and in the page origin.
constexpr int spaceAroundPage = 30;
// Pixels moved by one scroll-bar single step, on both bars.
constexpr int lineStep = 20;
// Page size used for scaling while no page is shown.
const QSizeF fallbackPageSizeMm(210, 297);
} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    // Always shown, so that fitting the page width does not make the bar appear and the width change.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(lineStep);
    horizontalScrollBar()->setSingleStep(lineStep);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void ReportViewer::setDocument(Document* document) {
    // Drops every connection from the old document so its late signals no longer reach this
    // viewer.
    if (m_document) disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_currentPage = 0;
    if (document) {
        connect(document, &Document::pageAdded, this, &ReportViewer::onPageAdded);
        connect(document, &Document::cleared, this, &ReportViewer::onCleared);
        connect(document, &Document::statusChanged, this, &ReportViewer::updateStatus);
        // Repaints as well, because the status switches from the generation text to the page
        // count.
        connect(document, &Document::finished, this, [this] {
            updateStatus();
            viewport()->update();
        });
        connect(document, &QObject::destroyed, this, &ReportViewer::onCleared);
        // A document that already holds pages shows its first page at once.
        if (document->pageCount() > 0) m_currentPage = 1;
    }
    relayout();
    updateStatus();
    emit pageChanged(m_currentPage);
}

int ReportViewer::pageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

void ReportViewer::onPageAdded() {
    // Only the first page to arrive moves the view; later ones only change the page count in the
    // status.
    if (m_currentPage == 0) {
        m_currentPage = 1;
        relayout();
        emit pageChanged(m_currentPage);
    }
    updateStatus();
}

void ReportViewer::onCleared() {
    const bool changed = m_currentPage != 0;
    m_currentPage = 0;
    m_highlightPage = 0; // the pages it marked are gone
    relayout();
    updateStatus();
    if (changed) emit pageChanged(0);
}

void ReportViewer::setZoomMode(ZoomMode mode) {
    m_zoomMode = mode;
    relayout();
}

void ReportViewer::setZoomPercentage(int percentage) {
    // Zoom is kept between 1% and 1000%.
    m_zoomPercentage = std::clamp(percentage, 1, 1000);
    setZoomMode(ZoomMode::Percentage);
}

void ReportViewer::goToPage(int page) {
    if (pageCount() == 0) return;
    // For example, in a 5-page document goUpPage(0) lands on page 1 and goToPage(9) on page 5.
    const int target = std::clamp(page, 1, pageCount());
    if (target == m_currentPage) return;
    m_currentPage = target;
    relayout();
    // A newly shown page starts at its top.
    verticalScrollBar()->setValue(0);
    updateStatus();
    emit pageChanged(m_currentPage);
}

void ReportViewer::showHighlight(int page, const QRectF& rectMm) {
    // A highlight set this way chooses no link.
    m_chosenLink = QVariant();
    m_highlightPage = page;
    m_highlightMm = rectMm;
    // Going to the page first makes pixelsPerMm below use that page's size.
    goToPage(page);
    // The box a third of the way down the window, where the eye looks first.
    const double scale = pixelsPerMm();
    // Box top in content pixels: at 4 px/mm a box 50 mm down gives 200 + 30 = 230, and scrolling
    // to 230 less a third of the height puts it a third of the way down.
    const int top = int(std::lround(rectMm.top() * scale)) + spaceAroundPage;
    verticalScrollBar()->setValue(std::max(0, top - clientHeight() / 3));
    const int left = int(std::lround(rectMm.left() * scale)) + spaceAroundPage;
    // The horizontal bar moves only when the box's right edge lies beyond the visible width.
    if (left + rectMm.width() * scale > horizontalScrollBar()->value() + clientWidth())
        horizontalScrollBar()->setValue(std::max(0, left - clientWidth() / 3));
    viewport()->update();
}

void ReportViewer::clearHighlight() {
    if (m_highlightPage == 0) return;
    m_highlightPage = 0;
    m_chosenLink = QVariant();
    viewport()->update();
}

QPointF ReportViewer::pageOrigin() const {
    // For example, a 210 mm page at 3 px/mm is 630 px; in an 800 px viewport 630 + 60 < 800, so
    // the page sits centred at 85 px.
    const double pageWidth = currentPageSizeMm().width() * pixelsPerMm();
    // A page narrower than the window is centred; a wider one scrolls.
    const double left = pageWidth + 2 * spaceAroundPage < clientWidth()
                            ? (clientWidth() - pageWidth) / 2
                            : spaceAroundPage - horizontalScrollBar()->value();
    // Vertically the page always starts spaceAroundPage below the scrolled top.
    return {left, double(spaceAroundPage - verticalScrollBar()->value())};
}

const LinkRun* ReportViewer::linkRunAt(const QPoint& viewportPoint) const {
    if (m_currentPage == 0) return nullptr;
    // Converts the viewport point to page millimetres, the unit of link rectangles.
    const QPointF mm = (QPointF(viewportPoint) - pageOrigin()) / pixelsPerMm();
    // The first link run whose rectangle holds the point wins.
    for (const DrawItem& item : m_document->page(m_currentPage - 1).items)
        if (const auto* link = std::get_if<LinkRun>(&item); link && link->rect.contains(mm)) return link;
    return nullptr;
}

QVariant ReportViewer::linkAt(const QPoint& viewportPoint) const {
    const LinkRun* link = linkRunAt(viewportPoint);
    return link ? link->key : QVariant();
}

void ReportViewer::mousePressEvent(QMouseEvent* event) {
    const LinkRun* link =
        event->button() == Qt::LeftButton ? linkRunAt(event->position().toPoint()) : nullptr;
    if (!link) {
        // A click that hits no link gets the scroll area's usual handling.
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A click marks the line the way a highlight does and keeps its key for chosenLink().
    m_highlightPage = m_currentPage;
    m_highlightMm = link->rect;
    m_chosenLink = link->key;
    viewport()->update();
}

void ReportViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    const QVariant key = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QVariant();
    // Only a left double click on a link emits linkActivated; any other goes to the base class.
    if (key.isValid())
        emit linkActivated(key);
    else
        QAbstractScrollArea::mouseDoubleClickEvent(event);
}

int ReportViewer::clientWidth() const {
    return viewport()->width();
}
int ReportViewer::clientHeight() const {
    return viewport()->height();
}

QSizeF ReportViewer::currentPageSizeMm() const {
    // m_currentPage is 1-based while page indices start at 0.
    if (m_currentPage > 0 && m_currentPage <= pageCount()) return m_document->page(m_currentPage - 1).sizeMm;
    return fallbackPageSizeMm;
}

double ReportViewer::pixelsPerMm() const {
    const QSizeF page = currentPageSizeMm();
    // The width fit leaves the margin on both sides, and max(1, ...) keeps a tiny viewport from
    // giving a zero or negative scale; an 800 px viewport and a 210 mm page give 740 / 210, about
    // 3.52 px/mm.
    const double widthFit = std::max(1, clientWidth() - 2 * spaceAroundPage) / page.width();
    switch (m_zoomMode) {
    case ZoomMode::PageWidth:
        return widthFit;
    case ZoomMode::WholePage:
        // The whole-page fit takes the smaller of the width and height fits, so both dimensions
        // fit.
        return std::min(widthFit, std::max(1, clientHeight() - 2 * spaceAroundPage) / page.height());
    case ZoomMode::Percentage:
        break;
    }
    // Logical dots per inch over 25.4 mm per inch: at 96 dpi and 100% this is about 3.78 px/mm.
    return logicalDpiX() / 25.4 * m_zoomPercentage / 100.0;
}

int ReportViewer::horizontalRange() const {
    // With no page shown there is nothing to scroll.
    if (m_currentPage == 0) return 0;
    return int(std::ceil(currentPageSizeMm().width() * pixelsPerMm())) + 2 * spaceAroundPage;
}

int ReportViewer::verticalRange() const {
    if (m_currentPage == 0) return 0;
    return int(std::ceil(currentPageSizeMm().height() * pixelsPerMm())) + 2 * spaceAroundPage;
}

void ReportViewer::relayout() {
    // Each bar's maximum is the range less the client extent, never below 0, and a page step is
    // one viewport.
    horizontalScrollBar()->setRange(0, std::max(0, horizontalRange() - clientWidth()));
    horizontalScrollBar()->setPageStep(clientWidth());
    verticalScrollBar()->setRange(0, std::max(0, verticalRange() - clientHeight()));
    verticalScrollBar()->setPageStep(clientHeight());
    viewport()->update();
}

void ReportViewer::updateStatus() {
    QString status;
    // While the document is generating the status is its own text; after that it is the page
    // count, and it is empty when no page is shown.
    if (m_document && !m_document->isFinished())
        status = m_document->statusText();
    else if (m_currentPage > 0)
        status = tr("Página %1 de %2").arg(m_currentPage).arg(pageCount());
    // statusChanged is emitted only when the text actually changes.
    if (status == m_statusText) return;
    m_statusText = status;
    emit statusChanged(status);
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The viewport size drives the scale in the fit modes, so the ranges are recomputed on every
    // resize.
    relayout();
}

void ReportViewer::scrollContentsBy(int, int) {
    // Painting reads the scroll values through pageOrigin, so a repaint is enough and no pixels
    // are shifted.
    viewport()->update();
}

void ReportViewer::paintEvent(QPaintEvent*) {
    if (m_currentPage == 0) return;
    const double scale = pixelsPerMm();
    const QSizeF pagePixels = currentPageSizeMm() * scale;
    QPainter painter(viewport());
    painter.translate(pageOrigin());
    // The page gets the palette's Base colour as its paper before its items are painted.
    painter.fillRect(QRectF(QPointF(), pagePixels), palette().color(QPalette::Base));
    paintPage(m_document->page(m_currentPage - 1), painter, scale);
    if (m_highlightPage == m_currentPage) {
        // The highlight box goes from millimetres to pixels, is widened 2 px sideways and 1 px up
        // and down, filled translucent and outlined.
        const QRectF box(m_highlightMm.topLeft() * scale, m_highlightMm.size() * scale);
        painter.fillRect(box.adjusted(-2, -1, 2, 1), QColor(255, 220, 0, 110));
        painter.setPen(QPen(QColor(230, 120, 0), 1.5));
        painter.drawRect(box.adjusted(-2, -1, 2, 1));
    }
}

} // namespace platform::report
