#include "platform/report/Paginator.h"

#include "platform/report/Document.h"
#include "platform/report/Flow.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/Report.h"

namespace platform::report {

namespace {
constexpr double tolerance = 1e-6;
}

Paginator::Paginator(const Report& report, LayoutContext& context, Document& document)
    : m_report(report), m_context(context), m_document(document) {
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
    m_bodyTop = margins.top() + headerHeight;
    m_bodyBottom = m_page.sizeMm.height() - margins.bottom() - m_report.pageFooter().height();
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
    ++m_pagesMade;
}

void Paginator::place(const Band& band) {
    const double left = m_report.pageSettings().marginsMm.left();
    Flow flow;
    const double height = band.layout(m_context, {left, 0}, flow);
    for (Block& block : flow.takeBlocks())
        placeBlock(block, m_stripY + block.top);
    m_stripY += height;
}

void Paginator::placeBlock(Block& block, double stripTop) {
    const double height = block.bottom - block.top;
    const bool pageHasRoomBefore = stripTop > m_pageStartStrip + tolerance;
    if (pageHasRoomBefore && m_bodyTop + (stripTop - m_pageStartStrip) + height > m_bodyBottom + tolerance) {
        closePage();
        openPage();
        m_pageStartStrip = stripTop;
    }
    // Block items are relative to their band's top; the band's top lies at stripTop - block.top.
    const double dy = m_bodyTop + (stripTop - block.top) - m_pageStartStrip;
    for (DrawItem& item : block.items) {
        translate(item, 0, dy);
        putOnPage(std::move(item));
    }
}

void Paginator::putOnPage(DrawItem&& item) {
    if (auto* run = std::get_if<TextRun>(&item); run && run->hasPageVariables) {
        run->text.replace(QStringLiteral("%N"), QString::number(m_pageNumber));
        if (run->text.contains(QStringLiteral("%M"))) {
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
