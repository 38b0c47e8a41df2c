/*
 * Gathers draw items into blocks: vertical spans whose items must stay on one page together. An
 * item joins the last block when it overlaps it. takeBlocks then sorts the blocks by top, merges
 * any that still overlap, and leaves the flow empty.
 */
#include "platform/report/Flow.h"

#include <algorithm>

namespace platform::report {

namespace {
// Tolerance in millimetres: spans that only touch, to within a millionth of a millimetre, do not
// overlap.
constexpr double touching = 1e-6;

bool overlaps(const Block& block, double top, double bottom) {
    return top < block.bottom - touching && bottom > block.top + touching;
}
} // namespace

void Flow::add(DrawItem item) {
    const auto [top, bottom] = verticalExtent(item);
    // The fields of one line come one after another: they join at once rather than when merged.
    if (m_blocks.empty() || !overlaps(m_blocks.back(), top, bottom)) m_blocks.push_back(Block{top, bottom, {}});
    Block& block = m_blocks.back();
    block.top = std::min(block.top, top);
    block.bottom = std::max(block.bottom, bottom);
    block.items.push_back(std::move(item));
}

void Flow::addBlock(Block block) {
    // An empty block is dropped. A non-empty one is kept with its span as given, not recomputed
    // from its items.
    if (!block.items.empty()) m_blocks.push_back(std::move(block));
}

std::vector<Block> Flow::takeBlocks() {
    std::vector<Block> blocks = std::move(m_blocks);
    // Leaves the flow empty and usable whatever state the moved-from vector was left in.
    m_blocks.clear();
    if (blocks.size() < 2) return blocks;
    // A stable sort, so blocks with equal tops keep their order of arrival and their items keep
    // drawing order.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block& a, const Block& b) { return a.top < b.top; });
    std::vector<Block> merged;
    merged.reserve(blocks.size());
    for (Block& block : blocks) {
        // Example: blocks 10–20 and 15–25 merge into 10–25. A following block 25–30 only touches
        // that span, so it stays separate.
        if (!merged.empty() && block.top < merged.back().bottom - touching) {
            Block& last = merged.back();
            last.bottom = std::max(last.bottom, block.bottom);
            std::move(block.items.begin(), block.items.end(), std::back_inserter(last.items));
        } else {
            merged.push_back(std::move(block));
        }
    }
    return merged;
}

} // namespace platform::report
