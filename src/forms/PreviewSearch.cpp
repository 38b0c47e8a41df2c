/*
 * Remembers the last text and match, so repeated calls with the same text walk forward through the
 * document's matches.
 */
#include "forms/PreviewSearch.h"

#include "platform/report/Document.h"
#include "platform/report/ReportViewer.h"

bool PreviewSearch::findNext(const QString& text) {
    const platform::report::Document* document = m_viewer.document();
    if (!document) return false;
    // Another text, or the user went to another page since: start on the page shown.
    const bool goesOn = m_last && text == m_text && m_viewer.currentPage() == m_last->page + 1;
    const int fromPage = goesOn ? m_last->page : std::max(0, m_viewer.currentPage() - 1);
    // Item + 1 starts after the last match, so the same match is not found again.
    const std::size_t fromItem = goesOn ? m_last->item + 1 : 0;
    m_text = text;
    m_last = platform::report::findText(*document, text, fromPage, fromItem);
    if (!m_last) {
        m_viewer.clearHighlight();
        return false;
    }
    m_viewer.showHighlight(m_last->page + 1, m_last->rect);
    return true;
}
