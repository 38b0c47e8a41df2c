#pragma once
#include "DemoCommitments.h"
#include "DemoContext.h"

namespace server::demo {

// A year of receivables of every origin with their receipts: 10,000 titles per unit of scale.
void writeReceivables(DemoContext& context, const DemoCommitments& commitments);

} // namespace server::demo
