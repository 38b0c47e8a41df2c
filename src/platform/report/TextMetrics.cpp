/*
 * Measures text in millimetres against a 1×1 image set to 1200 dpi. One QFontMetricsF per font key
 * is cached and shared by every measurement. Each result in reference pixels is converted to
 * millimetres. wrap() first fills lines greedily word by word, then cuts any line still too wide
 * character by character.
 */
#include "platform/report/TextMetrics.h"

namespace platform::report {

namespace {
constexpr double referenceDpi = 1200.0;
// One reference pixel is 25.4 / 1200 ≈ 0.0212 mm.
constexpr double mmPerReferencePixel = 25.4 / referenceDpi;
} // namespace

TextMetrics::TextMetrics() : m_reference(1, 1, QImage::Format_ARGB32) {
    // 1200 / 0.0254 ≈ 47244.09, rounded to 47244 dots per metre.
    const int dotsPerMeter = qRound(referenceDpi / 0.0254);
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF& TextMetrics::metricsOf(const QFont& font) {
    const QString key = font.key();
    auto found = m_metrics.constFind(key);
    if (found == m_metrics.constEnd()) found = m_metrics.insert(key, QFontMetricsF(font, &m_reference));
    return *found;
}

double TextMetrics::lineHeight(const QFont& font) {
    return metricsOf(font).height() * mmPerReferencePixel;
}

double TextMetrics::width(const QFont& font, const QString& text) {
    return metricsOf(font).horizontalAdvance(text) * mmPerReferencePixel;
}

QStringList TextMetrics::wrap(const QFont& font, const QString& text, double widthMm) {
    const QFontMetricsF& metrics = metricsOf(font);
    // The limit is worked in reference pixels: 50 mm gives about 2362 pixels.
    const double limit = widthMm / mmPerReferencePixel;
    QStringList lines;
    for (const QString& paragraph :
         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // The first word of a line is always taken, even if too wide, so no empty line is
            // emitted; the cut below splits it.
            if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            lines << line;
            line = word;
        }
        // A word wider than the column is cut where it no longer fits.
        while (line.size() > 1 && metrics.horizontalAdvance(line) > limit) {
            // fit starts one character short and shrinks while the prefix is too wide, stopping at
            // one character. Each pass therefore removes at least one character, and a single
            // character wider than the column is left whole.
            qsizetype fit = line.size() - 1;
            while (fit > 1 && metrics.horizontalAdvance(line.left(fit)) > limit)
                --fit;
            lines << line.left(fit);
            line = line.mid(fit);
        }
        lines << line;
    }
    return lines;
}

} // namespace platform::report
