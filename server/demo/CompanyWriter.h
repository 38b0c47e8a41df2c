#pragma once
#include "DemoContext.h"

#include <QStringList>

namespace server::demo {

// The companies with their logos, and which of them each given user may see.
void writeCompanies(DemoContext& context, const QStringList& users);

} // namespace server::demo
