#pragma once
#include "platform/report/Container.h"

namespace platform::report {

// A box of elements inside a band that stretches with its contents; elements placed below it
// move down by as much as it grows.
class Region : public Element, public Container {
public:
    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override {
        return geometry().height() + layoutElements(context, origin, flow);
    }
};

} // namespace platform::report
