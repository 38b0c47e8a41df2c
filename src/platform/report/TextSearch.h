#pragma once
// Finding a text in a generated report, as a reader looks for it: without regard to case or
// accents ("balanco" finds "Balanço"), in the order the pages are read.
#include <QRectF>
#include <QString>

#include <cstddef>
#include <optional>

namespace platform::report {

class Document;

// A text run of a page that holds the text looked for.
struct TextMatch {
    int page = 0;         // 0-based
    std::size_t item = 0; // the run's place among the page's drawing items
    QRectF rect;          // the run's box, in millimetres of the page
};

// The text as it is compared: accents taken off, case folded.
QString searchKey(const QString& text);

// The first text run holding text, from item fromItem of page fromPage on (both 0-based), in page
// order; nothing for an empty text or when no run after that point holds it. A run that shows the
// page number or count is read as it is drawn.
std::optional<TextMatch> findText(const Document& document, const QString& text, int fromPage,
                                  std::size_t fromItem = 0);

} // namespace platform::report
