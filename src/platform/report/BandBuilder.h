#pragma once
// The pieces a report layout builds its bands from, each placed by its designed box in
// millimetres from the top-left corner of the band's printable area.
#include <QFont>
#include <QString>

namespace platform::report {

class Container;
class DataPipeline;
class DBText;
class Label;
class Line;

// A caption that takes the width of its text, keeping the edge its alignment names: the designed
// widths are those of the captions as drawn on the screen, a little narrower than on paper. A
// height of 0 takes the font's line height. A caller that wants the designed box turns auto-size
// off.
Label& addLabel(Container& band, const QString& caption, double left, double top, double width,
                const QFont& font, Qt::Alignment alignment = Qt::AlignLeft, double height = 0);

// A data-bound text in its designed box, as high as the font's line.
DBText& addDataText(Container& band, const DataPipeline& pipeline, const QString& field, double left,
                    double top, double width, const QFont& font, Qt::Alignment alignment = Qt::AlignLeft);

// A horizontal rule of the reports' one weight, 0.75 pt; its box is as high as the pen.
Line& addRule(Container& band, double left, double top, double length);

} // namespace platform::report
