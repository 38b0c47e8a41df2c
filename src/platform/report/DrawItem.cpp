/*
 * Provides the operations that pagination needs on draw items: moving them, measuring their
 * vertical span, and cutting one at a height so that its lower part continues on the next page.
 * Each operation dispatches on the variant with std::visit; lines work on their endpoints and
 * every other kind on its rectangle. Images are cut by way of imageTarget, which places the drawn
 * picture in its box according to its fit.
 */
#include "platform/report/DrawItem.h"

#include <algorithm>

namespace platform::report {

namespace {

// Combines several lambdas into one visitor, so each alternative picks its closest overload.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Spelled out for compilers without deduction for aggregates.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// One 96-dpi screen pixel in millimetres, about 0.265 mm, used for centred images whose resolution
// is not set.
constexpr double screenMmPerPixel = 25.4 / 96;

std::optional<DrawItem> cutText(TextRun& run, double y) {
    run.rect.setBottom(y);
    return std::nullopt;
}

// Both halves keep the fill and border; the upper ends at y and the lower starts there.
std::optional<DrawItem> cutRect(RectRun& run, double y) {
    RectRun lower = run;
    lower.rect.setTop(y);
    run.rect.setBottom(y);
    return lower;
}

std::optional<DrawItem> cutLink(LinkRun& run, double y) {
    LinkRun lower = run;
    lower.rect.setTop(y);
    run.rect.setBottom(y);
    return lower;
}

std::optional<DrawItem> cutLine(LineRun& run, double y) {
    // The endpoints are ordered by y, so the part kept above always runs from the upper end,
    // whichever way the line was drawn.
    const bool downwards = run.line.y1() <= run.line.y2();
    const QPointF top = downwards ? run.line.p1() : run.line.p2();
    const QPointF bottom = downwards ? run.line.p2() : run.line.p1();
    // Linear interpolation from the upper end: a line from (0,10) to (20,30) cut at y 15 splits at
    // (5,15).
    const QPointF at = top + (bottom - top) * ((y - top.y()) / (bottom.y() - top.y()));
    LineRun lower = run;
    lower.line = QLineF(at, bottom);
    run.line = QLineF(top, at);
    return lower;
}

// The image becomes the part of it that shows, stretched over that part of the box, and is then
// cut with its pixels in proportion.
std::optional<DrawItem> cutImage(ImageRun& run, double y) {
    const QRectF target = imageTarget(run);
    const QRectF source = run.source.isNull() ? QRectF(run.image.rect()) : run.source;
    // Only the part of the drawn picture inside the box is kept. When nothing shows, the box is
    // split as a rectangle would be.
    const QRectF shown = target & run.rect;
    ImageRun lower = run;
    if (shown.isEmpty()) {
        lower.rect.setTop(y);
        run.rect.setBottom(y);
        return lower;
    }
    // Target millimetres map linearly onto source pixels: a source 200 pixels wide drawn 50 mm
    // wide gives 4 pixels per mm.
    const double xScale = source.width() / target.width();
    const double yScale = source.height() / target.height();
    const QRectF shownSource(source.left() + (shown.left() - target.left()) * xScale,
                             source.top() + (shown.top() - target.top()) * yScale, shown.width() * xScale,
                             shown.height() * yScale);
    // Clamped to the visible part, so a y outside it leaves one half with zero height.
    const double cut = std::clamp(y, shown.top(), shown.bottom());
    const double sourceCut = shownSource.top() + (cut - shown.top()) * yScale;
    // Both halves switch to Stretch with their own source slice, so each draws exactly its pixels
    // without being fitted again.
    lower.fit = ImageRun::Fit::Stretch;
    lower.rect = QRectF(QPointF(shown.left(), cut), shown.bottomRight());
    lower.source = QRectF(QPointF(shownSource.left(), sourceCut), shownSource.bottomRight());
    run.fit = ImageRun::Fit::Stretch;
    run.rect = QRectF(shown.topLeft(), QPointF(shown.right(), cut));
    run.source = QRectF(shownSource.topLeft(), QPointF(shownSource.right(), sourceCut));
    return lower;
}

} // namespace

void translate(DrawItem& item, double dx, double dy) {
    std::visit(Overloaded{[&](LineRun& run) { run.line.translate(dx, dy); },
                          [&](auto& run) { run.rect.translate(dx, dy); }},
               item);
}

std::pair<double, double> verticalExtent(const DrawItem& item) {
    // A line's endpoints may come in either order, so its span runs from the smaller y to the
    // larger.
    return std::visit(Overloaded{[](const LineRun& run) {
                                     return std::pair{std::min(run.line.y1(), run.line.y2()),
                                                      std::max(run.line.y1(), run.line.y2())};
                                 },
                                 [](const auto& run) {
                                     return std::pair{run.rect.top(), run.rect.bottom()};
                                 }},
                      item);
}

QRectF imageTarget(const ImageRun& run) {
    // The fit scales the source rectangle when one is set, and the whole image otherwise.
    const QSizeF sourceSize = run.source.isNull() ? QSizeF(run.image.size()) : run.source.size();
    QSizeF size;
    switch (run.fit) {
    case ImageRun::Fit::Stretch:
        return run.rect;
    case ImageRun::Fit::KeepAspectCentred:
        // As large as fits in the box with the proportions kept.
        size = sourceSize.scaled(run.rect.size(), Qt::KeepAspectRatio);
        break;
    case ImageRun::Fit::Centre:
        // Natural size: pixels times millimetres per pixel, which is 1000 divided by dots per
        // metre. For example, 3780 dots per metre gives about 0.265 mm per pixel.
        size = sourceSize *
               (run.image.dotsPerMeterX() > 0 ? 1000.0 / run.image.dotsPerMeterX() : screenMmPerPixel);
        break;
    }
    QRectF target(QPointF(), size);
    // Except under Stretch, the target is centred on the box and may overhang it.
    target.moveCenter(run.rect.center());
    return target;
}

// Each alternative goes to its own cutter, which shrinks the item in place to its upper part.
std::optional<DrawItem> cutAt(DrawItem& item, double y) {
    return std::visit(Overloaded{[y](TextRun& run) { return cutText(run, y); },
                                 [y](RectRun& run) { return cutRect(run, y); },
                                 [y](LineRun& run) { return cutLine(run, y); },
                                 [y](LinkRun& run) { return cutLink(run, y); },
                                 [y](ImageRun& run) { return cutImage(run, y); }},
                      item);
}

} // namespace platform::report
