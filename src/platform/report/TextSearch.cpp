/*
 * Searches a generated document's text runs in page order. The text wanted and each run are
 * compared through searchKey(), which strips accents and folds case. Before comparing, runs with
 * page variables get "%N" and "%M" replaced by that page's number and the page count.
 */
#include "platform/report/TextSearch.h"

#include "platform/report/Document.h"

namespace platform::report {

namespace {

// The run's text as the page shows it.
QString shownText(const TextRun& run, int page, int pageCount) {
    if (!run.hasPageVariables) return run.text;
    QString text = run.text;
    // page is 0-based, so index 2 shows "3".
    text.replace(QStringLiteral("%N"), QString::number(page + 1));
    text.replace(QStringLiteral("%M"), QString::number(pageCount));
    return text;
}

} // namespace

QString searchKey(const QString& text) {
    // Compatibility decomposition splits "ç" into "c" plus a combining cedilla, which the loop
    // drops, and turns compatibility characters such as "ﬁ" into plain letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        key.append(c);
    }
    return key.toCaseFolded();
}

std::optional<TextMatch> findText(const Document& document, const QString& text, int fromPage,
                                  std::size_t fromItem) {
    const QString wanted = searchKey(text);
    // Text made only of combining marks also gives an empty key and finds nothing.
    if (wanted.isEmpty()) return std::nullopt;
    const int pageCount = document.pageCount();
    // A negative fromPage starts at page 0, item 0: fromItem is ignored because no page equals
    // fromPage.
    for (int page = std::max(0, fromPage); page < pageCount; ++page) {
        const std::vector<DrawItem>& items = document.page(page).items;
        // fromItem applies only on the starting page; later pages start at item 0. To find the
        // next match, pass the previous match's item + 1.
        for (std::size_t item = page == fromPage ? fromItem : 0; item < items.size(); ++item) {
            const auto* run = std::get_if<TextRun>(&items[item]);
            if (run && searchKey(shownText(*run, page, pageCount)).contains(wanted))
                return TextMatch{page, item, run->rect};
        }
    }
    return std::nullopt;
}

} // namespace platform::report
