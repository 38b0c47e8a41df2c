#pragma once
#include "platform/report/Page.h"

namespace platform::report {

class Band;
class Document;
class Report;
struct Block;
struct LayoutContext;

// Places bands one after another in the body of the pages, between page header and footer.
// The body is one long strip cut into pages at block boundaries: a block that does not fit starts
// a new page, under a new page header, and what follows keeps its distance to it. A block taller
// than a whole body fills the page and continues on the next: shapes, rules and pictures are cut
// where the page ends, a line of text moves down whole. Nothing of the body reaches the footer.
class Paginator {
public:
    Paginator(const Report& report, LayoutContext& context, Document& document);

    void place(const Band& band);
    // Closes the last page.
    void finish();
    int pagesMade() const { return m_pagesMade; }

private:
    void openPage();
    void closePage();
    // Starts a new page whose body shows the strip from stripY down.
    void breakPageAt(double stripY);
    double bodyHeight() const { return m_bodyBottom - m_bodyTop; }
    // Blocks are in the coordinates of the band being placed, whose top lies at m_stripY.
    void placeBlock(Block block);
    // Where a block taller than the room left is cut: the bottom of the body, raised to the top
    // of a line of text that would cross it (unless that line starts the page).
    double cutLine(const Block& block) const;
    void putBlock(Block& block);
    void putOnPage(DrawItem&& item);

    const Report& m_report;
    LayoutContext& m_context;
    Document& m_document;
    Page m_page;
    int m_pageNumber = 0;
    int m_pagesMade = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_stripY = 0;         // where the next band starts on the strip
    double m_pageStartStrip = 0; // the strip position shown at the top of the current body
};

} // namespace platform::report
