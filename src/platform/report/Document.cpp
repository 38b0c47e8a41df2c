/*
 * Holds pages as the generator produces them and signals each change so that views can follow.
 * Page-count placeholders are resolved only in finish, once the total is known.
 */
#include "platform/report/Document.h"

namespace platform::report {

Document::Document(QObject* parent) : QObject(parent) {}

void Document::clear() {
    m_pages.clear();
    m_finished = false;
    emit cleared();
    setStatusText(QString());
}

void Document::addPage(Page page) {
    m_pages.push_back(std::move(page));
    // The signalled index is the new page's own, 0-based.
    emit pageAdded(pageCount() - 1);
}

void Document::setStatusText(const QString& text) {
    // Setting the same text again emits nothing.
    if (text == m_statusText) return;
    m_statusText = text;
    emit statusChanged(text);
}

void Document::finish() {
    const QString total = QString::number(pageCount());
    for (Page& page : m_pages) {
        // Each pending entry names a text item of its page by index. The item's text is
        // overwritten with the pattern, every "%M" in it replaced by the total.
        for (const PendingPageCount& pending : page.pendingPageCounts)
            std::get<TextRun>(page.items[pending.item]).text =
                QString(pending.pattern).replace(QStringLiteral("%M"), total);
        // Emptying the list means a second finish leaves the texts alone.
        page.pendingPageCounts.clear();
    }
    m_finished = true;
    emit finished();
}

} // namespace platform::report
