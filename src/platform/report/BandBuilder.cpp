/*
 * Adds labels, data-bound texts and horizontal rules to a band. Each helper has the container
 * build and own the element, sets its designed box and style, and returns a reference that the
 * caller can adjust further.
 */
#include "platform/report/BandBuilder.h"

#include "platform/report/Container.h"
#include "platform/report/DBText.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"

namespace platform::report {

namespace {

constexpr double kRuleWeightPt = 0.75;
// Points to millimetres: 0.75 pt × 25.4 / 72 is about 0.265 mm, so the rule's box is exactly as
// high as its pen.
constexpr double kRuleHeight = kRuleWeightPt * 25.4 / 72;

} // namespace

Label& addLabel(Container& band, const QString& caption, double left, double top, double width,
                const QFont& font, Qt::Alignment alignment, double height) {
    // The reference stays valid as long as the band does, because the container holds each element
    // through a unique_ptr and never removes one.
    Label& label = band.add<Label>(caption);
    label.setGeometry(left, top, width, height);
    label.style().font = font;
    label.style().alignment = alignment;
    label.setAutoSize(true);
    return label;
}

DBText& addDataText(Container& band, const DataPipeline& pipeline, const QString& field, double left,
                    double top, double width, const QFont& font, Qt::Alignment alignment) {
    DBText& text = band.add<DBText>(pipeline, field);
    // The designed height is left at 0 here, whatever height the caller has in mind.
    text.setGeometry(left, top, width, 0);
    text.style().font = font;
    text.style().alignment = alignment;
    return text;
}

Line& addRule(Container& band, double left, double top, double length) {
    Line& rule = band.add<Line>(Line::Direction::Horizontal, kRuleWeightPt);
    rule.setGeometry(left, top, length, kRuleHeight);
    return rule;
}

} // namespace platform::report
