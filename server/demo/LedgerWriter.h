#pragma once
#include "DemoCommitments.h"
#include "DemoContext.h"

namespace server::demo {

// Accounting accounts, commitment groups with their types, the commitments and the title kinds.
void writeLedger(DemoContext& context, const DemoCommitments& commitments);

} // namespace server::demo
