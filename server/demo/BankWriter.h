#pragma once
#include "DemoContext.h"

namespace server::demo {

// The bank accounts and their daily movements: on every working day of the year each account in
// use gets debits and credits, more of them as the scale grows.
void writeBankAccounts(DemoContext& context);

} // namespace server::demo
