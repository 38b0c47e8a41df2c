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

// The laid-out content of one band: atomic blocks in one coordinate system. Plain elements join
// one block; a sub-report adds one block per band it prints, so a long one can cross pages.
class Flow {
public:
    void add(DrawItem item);
    void addBlock(Block block);
    // Blocks sorted by top, overlapping ones merged (a text beside a sub-report's first line
    // stays with it).
    std::vector<Block> takeBlocks();

private:
    std::vector<Block> m_blocks;
    int m_plainBlock = -1;
};

} // namespace platform::report
