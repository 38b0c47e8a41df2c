#pragma once
#include "platform/report/DrawItem.h"

#include <QSizeF>
#include <vector>

namespace platform::report {

// A text run of the page that shows the page count, which is known only once every page is made.
struct PendingPageCount {
    std::size_t item = 0;
    QString pattern; // contains "%M"
};

struct Page {
    QSizeF sizeMm;
    std::vector<DrawItem> items;
    std::vector<PendingPageCount> pendingPageCounts;
};

} // namespace platform::report
