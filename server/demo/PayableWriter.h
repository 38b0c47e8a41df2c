#pragma once
#include "DemoCommitments.h"
#include "DemoContext.h"

namespace server::demo {

// A year of payables of every origin with their payments and their allocations to commitments:
// 5,000 titles per unit of scale.
void writePayables(DemoContext& context, const DemoCommitments& commitments);

} // namespace server::demo
