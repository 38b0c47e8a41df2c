/*
 * Paints the error dialog's two pictures in code. Each picture starts as a fully transparent
 * pixmap, which an antialiased QPainter fills. errorBackground lays down a white card, a
 * navy-to-blue band with faint arcs, a divider rule and a navy frame. errorIcon draws a shaded red
 * disc with a white cross. Both take the wanted size and return a new pixmap on every call.
 */
#include "errors/ErrorArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace errors {

namespace {

const QColor kNavy(0, 0, 128);

QPixmap transparentPixmap(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap errorBackground(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel frame drawn last falls on pixel centres inside the
    // pixmap; for 479×209 the card spans 0.5 to 478.5 across.
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(card, Qt::white);

    // The band on the left, fading from navy to a pale blue.
    const QRectF band(card.left(), card.top(), 140, card.height());
    QLinearGradient fade(band.topLeft(), band.bottomRight());
    fade.setColorAt(0, kNavy);
    fade.setColorAt(1, QColor(70, 110, 190));
    painter.fillRect(band, fade);
    // A few light arcs on the band, so that it is not a flat block.
    painter.setPen(QPen(QColor(255, 255, 255, 50), 10));
    for (int i = 0; i < 3; ++i) {
        const double r = 60 + 35 * i;
        // Radii 60, 95 and 130 centred just below-left of the band's corner; the widest reaches x
        // = 120.5, inside the 140-wide band, so only faint quarter arcs show.
        painter.drawEllipse(QPointF(band.left() - 10, band.bottom() + 10), r, r);
    }

    // A thin rule under the text area and the frame.
    painter.setPen(QPen(QColor(200, 205, 220), 1));
    painter.drawLine(QPointF(band.right() + 14, card.bottom() - 46),
                     QPointF(card.right() - 14, card.bottom() - 46));
    // The frame comes last so it sits over the band's edge; with no brush the white card stays
    // visible.
    painter.setPen(QPen(kNavy, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(card);
    return pixmap;
}

QPixmap errorIcon(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Largest square that fits, less 2 pixels a side so the 1.5-wide outline is not clipped: 48×49
    // gives side 44.
    const double side = std::min(size.width(), size.height()) - 4;
    const QRectF disc(2, 2, side, side);

    QRadialGradient shade(disc.center() - QPointF(side / 5, side / 5), side * 0.75);
    shade.setColorAt(0, QColor(240, 90, 80));
    shade.setColorAt(1, QColor(170, 20, 20));
    painter.setPen(QPen(QColor(120, 10, 10), 1.5));
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    const double arm = side * 0.2;
    QPen cross(Qt::white, side * 0.12, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(cross);
    const QPointF c = disc.center();
    painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
    return pixmap;
}

} // namespace errors
