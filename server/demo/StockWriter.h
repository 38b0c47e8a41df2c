#pragma once
#include "DemoContext.h"

namespace server::demo {

// Warehouses, families and groups, materials with their sale products, and a year of stock
// movements with unit costs: 120 materials per unit of scale, each kept in one or two warehouses.
void writeStock(DemoContext& context);

} // namespace server::demo
