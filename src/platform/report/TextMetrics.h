#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

namespace platform::report {

// Text measured in millimetres on a fixed 1200 dpi reference, never the screen: the same
// definition gives the same layout on every workstation and every device.
class TextMetrics {
public:
    TextMetrics();

    double lineHeight(const QFont& font);
    double width(const QFont& font, const QString& text);
    // Breaks the text into lines no wider than widthMm, at blanks where it can; line breaks in
    // the text are kept, empty lines included.
    QStringList wrap(const QFont& font, const QString& text, double widthMm);

private:
    const QFontMetricsF& metricsOf(const QFont& font);

    QImage m_reference;
    QHash<QString, QFontMetricsF> m_metrics;
};

} // namespace platform::report
