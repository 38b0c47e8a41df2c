/*
 * Paints laid-out pages. ItemPainter visits each draw item and converts millimetres to device
 * units. paintPage sets the render hints and scale for one page. paintDocument opens a painter on
 * a paged device and gives each page a device page of its own size and orientation. Failures to
 * begin or end become ReportError.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/Document.h"
#include "platform/report/ReportError.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace platform::report {

namespace {

// 72 points and 25.4 mm both make one inch.
constexpr double mmPerPoint = 25.4 / 72.0;

// Draws in the device's own pixels (so point-sized fonts come out right) scaled to the zoom.
class ItemPainter {
public:
    ItemPainter(QPainter& painter, double unitsPerMm) : m_painter(painter), m_unitsPerMm(unitsPerMm) {}

    void operator()(const TextRun& run) {
        // The font is set only when it differs from the last run's, so consecutive runs in one
        // font set it once.
        if (!m_hasFont || run.font != m_font) {
            m_painter.setFont(run.font);
            m_font = run.font;
            m_hasFont = true;
        }
        m_painter.setPen(run.color);
        // The layout measured the text for print; a screen font at some zoom can come out a little
        // wider, and a cut letter reads worse than one that passes the box's edge.
        m_painter.drawText(scaled(run.rect),
                           int(run.alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                           run.text);
    }

    void operator()(const ImageRun& run) {
        m_painter.save();
        // Clipping to the box hides any part of the image target outside it; save and restore drop
        // the clip before the next item.
        m_painter.setClipRect(scaled(run.rect), Qt::IntersectClip);
        m_painter.drawImage(scaled(imageTarget(run)), run.image,
                            run.source.isNull() ? QRectF(run.image.rect()) : run.source);
        m_painter.restore();
    }

    void operator()(const LinkRun&) {} // not drawn
    void operator()(const RectRun& run) {
        // A zero or negative border width draws no outline. The pen width goes from points to
        // millimetres to device units: 1 pt at 96 dpi is about 0.353 mm × 3.78 ≈ 1.33 units.
        m_painter.setPen(run.borderWidthPt > 0
                             ? QPen(run.border, run.borderWidthPt * mmPerPoint * m_unitsPerMm)
                             : QPen(Qt::NoPen));
        m_painter.setBrush(run.fill);
        m_painter.drawRect(scaled(run.rect));
        // Reset so that this run's fill does not stay on the painter.
        m_painter.setBrush(Qt::NoBrush);
    }

    void operator()(const LineRun& run) {
        QPen pen(run.color, run.weightPt * mmPerPoint * m_unitsPerMm);
        // Flat caps end the rule exactly at its points instead of half a pen width beyond them.
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(QLineF(run.line.p1() * m_unitsPerMm, run.line.p2() * m_unitsPerMm));
    }

private:
    QRectF scaled(const QRectF& mm) const {
        return {mm.left() * m_unitsPerMm, mm.top() * m_unitsPerMm, mm.width() * m_unitsPerMm,
                mm.height() * m_unitsPerMm};
    }

    QPainter& m_painter;
    double m_unitsPerMm;
    QFont m_font;
    bool m_hasFont = false;
};

QPageLayout layoutFor(const QSizeF& sizeMm) {
    // The page size is given upright with an orientation flag: for example, 297×210 becomes
    // 210×297 in landscape.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    // ExactMatch keeps the size as given rather than a nearby standard one. The device margins are
    // zero because the items already sit at the report's margins.
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

void paintPage(const Page& page, QPainter& painter, double pixelsPerMm) {
    // Items are drawn in logical units per millimetre, and the scale maps these onto the requested
    // pixels. For example, at 96 dpi there are 3.78 units/mm, and 7.56 px/mm scales by 2.
    const double unitsPerMm = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerMm / unitsPerMm, pixelsPerMm / unitsPerMm);
    ItemPainter draw(painter, unitsPerMm);
    for (const DrawItem& item : page.items)
        std::visit(draw, item);
    painter.restore();
}

void paintDocument(const Document& document, QPagedPaintDevice& device, int fromPage, int toPage) {
    // The range is clamped to 1..pageCount; an empty or inverted range returns before a painter is
    // begun.
    const int first = std::max(1, fromPage);
    const int last = std::min(document.pageCount(), toPage);
    if (first > last) return;
    // The first page's layout is set before begin opens the first device page; later pages set
    // theirs before newPage.
    device.setPageLayout(layoutFor(document.page(first - 1).sizeMm));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QObject::tr("Não foi possível iniciar a impressão do relatório."));
    for (int number = first; number <= last; ++number) {
        const Page& page = document.page(number - 1);
        if (number > first) {
            device.setPageLayout(layoutFor(page.sizeMm));
            device.newPage();
        }
        // When the device's horizontal and vertical dpi are equal, paintPage's scale is 1.
        paintPage(page, painter, device.logicalDpiX() / 25.4);
    }
    // Ending writes what the device still holds, the end of a PDF file among it.
    if (!painter.end()) throw ReportError(QObject::tr("Não foi possível concluir a impressão do relatório."));
}

} // namespace platform::report
