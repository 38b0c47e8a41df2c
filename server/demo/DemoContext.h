#pragma once
#include "DemoCalendar.h"
#include "DemoConnection.h"
#include "DemoRandom.h"

namespace server::demo {

// What every part of the generator writes with: the connection (inside the fill's transaction),
// the demo's year, the one random source (consumed in a fixed order) and the volume factor.
struct DemoContext {
    DemoConnection& connection;
    const DemoCalendar& calendar;
    DemoRandom& random;
    int scale;
};

} // namespace server::demo
