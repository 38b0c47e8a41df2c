#pragma once
#include <QAbstractScrollArea>
#include <QPointer>
#include <QRectF>
#include <QVariant>

namespace platform::report {

class Document;

// Shows a Document one page at a time, zoomed to the page width, the whole page or a percentage
// (100% is the real size at the screen's logical resolution). It observes the document: the page
// count and the status follow the pages as they arrive. Its scroll bars are the usual ones of a
// scroll area; a scroll bar's maximum is its range less the client extent.
class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);

    // Observed, not owned; may be replaced or destroyed at any time.
    void setDocument(Document* document);
    Document* document() const { return m_document; }

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    int zoomPercentage() const { return m_zoomPercentage; }
    // Also switches to the percentage mode.
    void setZoomPercentage(int percentage);

    // 1-based; 0 while the document has no page.
    int currentPage() const { return m_currentPage; }
    int pageCount() const;
    QString statusText() const { return m_statusText; }

    void firstPage() { goToPage(1); }
    void priorPage() { goToPage(m_currentPage - 1); }
    void nextPage() { goToPage(m_currentPage + 1); }
    void lastPage() { goToPage(pageCount()); }
    // A page outside the document goes to the nearest page there is.
    void goToPage(int page);

    // Marks a box of a page (1-based page, millimetres from its corner), goes to that page and
    // scrolls the box into view; clearHighlight() takes the mark away.
    void showHighlight(int page, const QRectF& rectMm);
    void clearHighlight();
    int highlightedPage() const { return m_highlightPage; }

    // The key of the linked line under a point of the viewport, on the page shown; invalid when
    // there is none. A click on such a line chooses it (and marks it), a double click opens it.
    QVariant linkAt(const QPoint& viewportPoint) const;
    // The line chosen on the page shown; invalid when none is.
    // Where the top-left corner of the page shown is, in viewport pixels.
    QPointF pageOrigin() const;
    QVariant chosenLink() const { return m_highlightPage == m_currentPage ? m_chosenLink : QVariant(); }

    int clientWidth() const;
    int clientHeight() const;
    // Size in pixels of the current page with the space around it.
    int horizontalRange() const;
    int verticalRange() const;
    // Device pixels per millimetre at the current zoom.
    double pixelsPerMm() const;

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);
    // A linked line was double-clicked.
    void linkActivated(const QVariant& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void onPageAdded();
    void onCleared();
    QSizeF currentPageSizeMm() const;
    void relayout();
    void updateStatus();
    const struct LinkRun* linkRunAt(const QPoint& viewportPoint) const;

    QPointer<Document> m_document;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_zoomPercentage = 100;
    int m_currentPage = 0;
    QString m_statusText;
    int m_highlightPage = 0;
    QRectF m_highlightMm;
    QVariant m_chosenLink;
};

} // namespace platform::report
