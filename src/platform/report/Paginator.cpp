/*
 * Places bands on pages. Each band is laid out at strip y zero, its blocks are placed at m_stripY,
 * and m_stripY then advances by the band's height. A strip position maps to the page as bodyTop +
 * (y − m_pageStartStrip). A block that does not fit starts a new page; one taller than a body is
 * cut and continues. openPage and closePage add the header and footer and count pages, and text
 * runs get page numbers as they land on the page.
 */
#include "platform/report/Paginator.h"

#include "platform/report/Document.h"
#include "platform/report/Flow.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <algorithm>
#include <limits>

namespace platform::report {

namespace {
// Millimetre slack, so that rounding in sums does not push an exact fit to the next page.
constexpr double tolerance = 1e-6;

Block blockOf(std::vector<DrawItem> items) {
    // Starts from an inverted extent so that the first item sets both top and bottom.
    Block block{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), std::move(items)};
    for (const DrawItem& item : block.items) {
        const auto [top, bottom] = verticalExtent(item);
        block.top = std::min(block.top, top);
        block.bottom = std::max(block.bottom, bottom);
    }
    return block;
}
} // namespace

Paginator::Paginator(const Report& report, LayoutContext& context, Document& document)
    : m_report(report), m_context(context), m_document(document) {
    // The first page opens at construction, so its header is laid out before any band.
    openPage();
}

void Paginator::openPage() {
    ++m_pageNumber;
    const PageSettings& settings = m_report.pageSettings();
    m_page = Page{settings.pageSizeMm(), {}, {}};
    m_page.items.reserve(64);
    const QMarginsF& margins = settings.marginsMm;
    Flow header;
    const double headerHeight =
        m_report.pageHeader().layout(m_context, {margins.left(), margins.top()}, header);
    for (Block& block : header.takeBlocks())
        for (DrawItem& item : block.items)
            putOnPage(std::move(item));
    // For example, a 297 mm page with 6.35 mm margins, a 20 mm header and a 15 mm footer has a
    // body from 26.35 to 275.65 mm.
    m_bodyTop = margins.top() + headerHeight;
    m_bodyBottom = m_page.sizeMm.height() - margins.bottom() - m_report.pageFooter().height();
    // A page opened here shows the strip from the next band on; breakPageAt then sets its own
    // start.
    m_pageStartStrip = m_stripY;
    m_document.setStatusText(QObject::tr("Gerando a página %1...").arg(m_pageNumber));
}

void Paginator::closePage() {
    const QMarginsF& margins = m_report.pageSettings().marginsMm;
    Flow footer;
    m_report.pageFooter().layout(m_context, {margins.left(), m_bodyBottom}, footer);
    for (Block& block : footer.takeBlocks())
        for (DrawItem& item : block.items)
            putOnPage(std::move(item));
    m_document.addPage(std::move(m_page));
    // Only closed pages count, and generateNext's slices compare against this count.
    ++m_pagesMade;
}

void Paginator::breakPageAt(double stripY) {
    closePage();
    openPage();
    m_pageStartStrip = stripY;
}

void Paginator::place(const Band& band) {
    const double left = m_report.pageSettings().marginsMm.left();
    Flow flow;
    const double height = band.layout(m_context, {left, 0}, flow);
    for (Block& block : flow.takeBlocks())
        placeBlock(std::move(block));
    m_stripY += height;
}

void Paginator::placeBlock(Block block) {
    for (;;) {
        const double top = m_stripY + block.top;
        const double height = block.bottom - block.top;
        // A block already at the top of the body gains no room from a new page.
        const bool startsThePage = top <= m_pageStartStrip + tolerance;
        // The block fits in the room left. For example, bodyTop 26, 100 mm below the page start
        // and 10 mm high ends at 136, within a bottom of 275.
        if (m_bodyTop + (top - m_pageStartStrip) + height <= m_bodyBottom + tolerance) {
            putBlock(block);
            return;
        }
        // A block that fits a whole body moves to a new page starting at its top, leaving the rest
        // of this page empty.
        if (!startsThePage && height <= bodyHeight() + tolerance) {
            breakPageAt(top);
            putBlock(block);
            return;
        }
        // A body of zero height could never take any part of a block, so generation stops here.
        if (bodyHeight() <= tolerance)
            throw ReportError(QObject::tr("O cabeçalho e o rodapé da página não deixam espaço para o "
                                          "corpo do relatório."));
        // Taller than the room left and than a whole body: what fits stays, the rest continues.
        const double cut = cutLine(block);
        std::vector<DrawItem> above;
        std::vector<DrawItem> below;
        for (DrawItem& item : block.items) {
            const auto [itemTop, itemBottom] = verticalExtent(item);
            // Items wholly above the cut stay and items wholly below move on; an item crossing the
            // cut is split by cutAt into the part kept and an optional rest.
            if (itemBottom <= cut + tolerance) {
                above.push_back(std::move(item));
            } else if (itemTop >= cut - tolerance) {
                below.push_back(std::move(item));
            } else {
                std::optional<DrawItem> rest = cutAt(item, cut);
                above.push_back(std::move(item));
                if (rest) below.push_back(std::move(*rest));
            }
        }
        block.items = std::move(above);
        putBlock(block);
        if (below.empty()) return;
        // The rest's extent is recomputed, and the loop places it on a new page starting at its
        // top, cutting again if it is still too tall.
        block = blockOf(std::move(below));
        breakPageAt(m_stripY + block.top);
    }
}

double Paginator::cutLine(const Block& block) const {
    // The body top and bottom expressed in the band's coordinates.
    const double pageStart = m_pageStartStrip - m_stripY;
    double cut = pageStart + bodyHeight();
    for (bool raised = true; raised;) {
        raised = false;
        for (const DrawItem& item : block.items) {
            if (!std::holds_alternative<TextRun>(item)) continue;
            const auto [top, bottom] = verticalExtent(item);
            // A text run crossing the cut raises the cut to that run's top, unless the run starts
            // the page. This repeats until no run crosses, because a raised cut can cross an
            // earlier line: with lines at 240–245 and 243–248 and a cut at 246, the cut goes to
            // 243, then to 240.
            if (top < cut - tolerance && bottom > cut + tolerance && top > pageStart + tolerance) {
                cut = top;
                raised = true;
            }
        }
    }
    return cut;
}

void Paginator::putBlock(Block& block) {
    // Block items are relative to their band's top, which lies at m_stripY on the strip.
    const double dy = m_bodyTop + m_stripY - m_pageStartStrip;
    for (DrawItem& item : block.items) {
        translate(item, 0, dy);
        putOnPage(std::move(item));
    }
}

void Paginator::putOnPage(DrawItem&& item) {
    // %N is filled at once. %M is recorded with the item's index and shown as "?" until all pages
    // exist.
    if (auto* run = std::get_if<TextRun>(&item); run && run->hasPageVariables) {
        run->text.replace(QStringLiteral("%N"), QString::number(m_pageNumber));
        if (run->text.contains(QStringLiteral("%M"))) {
            // The index is read before push_back, so it is this item's index.
            m_page.pendingPageCounts.push_back({m_page.items.size(), run->text});
            run->text.replace(QStringLiteral("%M"), QStringLiteral("?"));
        }
    }
    m_page.items.push_back(std::move(item));
}

void Paginator::finish() {
    closePage();
}

} // namespace platform::report
