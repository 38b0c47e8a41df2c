#pragma once
#include "platform/report/DrawItem.h"

#include <vector>

namespace platform::report {

// Items that must stay together on one page, from top to bottom (millimetres).
struct Block {
    double top = 0;
    double bottom = 0;
    std::vector<DrawItem> items;
};

// The laid-out content of one band in one coordinate system, as blocks: items that overlap
// vertically (the fields of one line, a text beside a sub-report's first line) form one block, so
// that a line is never cut, and a band that does not fit on a page continues between its blocks:
// a memo between its lines, a sub-report between its bands.
class Flow {
public:
    void add(DrawItem item);
    void addBlock(Block block);
    // Blocks sorted by top, overlapping ones merged.
    std::vector<Block> takeBlocks();

private:
    std::vector<Block> m_blocks;
};

} // namespace platform::report
