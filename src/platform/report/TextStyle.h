#pragma once
#include <QColor>
#include <QFont>

namespace platform::report {

// How a text element prints: Arial 8 pt black, left-aligned, unless told otherwise.
struct TextStyle {
    QFont font = defaultFont();
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;

    static QFont defaultFont() { return arial(8); }
    static QFont arial(double pointSize, bool bold = false, bool italic = false) {
        QFont result(QStringLiteral("Arial"));
        result.setPointSizeF(pointSize);
        result.setBold(bold);
        result.setItalic(italic);
        return result;
    }
};

} // namespace platform::report
