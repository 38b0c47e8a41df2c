#include "platform/report/DrawItem.h"

#include <algorithm>

namespace platform::report {

namespace {
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Spelled out for compilers without deduction for aggregates.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

void translate(DrawItem& item, double dx, double dy) {
    std::visit(Overloaded{[&](LineRun& run) { run.line.translate(dx, dy); },
                          [&](auto& run) { run.rect.translate(dx, dy); }},
               item);
}

std::pair<double, double> verticalExtent(const DrawItem& item) {
    return std::visit(Overloaded{[](const LineRun& run) {
                                     return std::pair{std::min(run.line.y1(), run.line.y2()),
                                                      std::max(run.line.y1(), run.line.y2())};
                                 },
                                 [](const auto& run) {
                                     return std::pair{run.rect.top(), run.rect.bottom()};
                                 }},
                      item);
}

} // namespace platform::report
