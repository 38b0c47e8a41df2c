#pragma once
#include "platform/report/Element.h"

#include <memory>
#include <vector>

namespace platform::report {

// The elements of a band or region, laid out together: an element placed below another moves
// down by as much as that one grows.
class Container {
public:
    template <class T, class... Args> T& add(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *element;
        m_elements.push_back(std::move(element));
        return added;
    }
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }

protected:
    // Lays every visible element out relative to `origin`; returns how far the laid-out content
    // reaches below the designed content (0 when nothing grew).
    double layoutElements(LayoutContext& context, QPointF origin, Flow& flow) const;

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace platform::report
