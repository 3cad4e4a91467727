/*
 * Draws the kit's button icons in code with QPainter, each a QIcon holding a 16- and a 32-pixel
 * pixmap so Qt can pick the nearer size. The plus and the cross share one line-drawing helper,
 * while the camera is painted by its own lambda. Each public function builds its icon once, on its
 * first call, in a function-local static and returns copies of it afterwards.
 */
#include "kiticons.h"

#include <QPainter>
#include <QPixmap>

namespace navelo::kit {

namespace {

// Strokes two round-capped lines inset by 22% of the side: the diagonals when cross is true, else
// a centred vertical and horizontal bar. At 16 px the inset is 3.52 and the pen 16/7 ≈ 2.29 wide.
QIcon drawn(const QColor &colour, bool cross)
{
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap pix(side, side);
        // Transparent fill first, since a new QPixmap's content is undefined.
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal m = side * 0.22;
        p.setPen(QPen(colour, side / 7.0, Qt::SolidLine, Qt::RoundCap));
        if (cross) {
            p.drawLine(QPointF(m, m), QPointF(side - m, side - m));
            p.drawLine(QPointF(side - m, m), QPointF(m, side - m));
        } else {
            p.drawLine(QPointF(side / 2.0, m), QPointF(side / 2.0, side - m));
            p.drawLine(QPointF(m, side / 2.0), QPointF(side - m, side / 2.0));
        }
        // Painting ends before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pix);
    }
    return icon;
}

} // namespace

QIcon addIcon()
{
    static const QIcon icon = drawn(QColor(0x2e, 0x8b, 0x3a), false);
    return icon;
}

QIcon clearIcon()
{
    static const QIcon icon = drawn(QColor(0xc0, 0x39, 0x2b), true);
    return icon;
}

QIcon cameraIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int side : {16, 32}) {
            QPixmap pix(side, side);
            pix.fill(Qt::transparent);
            QPainter p(&pix);
            p.setRenderHint(QPainter::Antialiasing);
            // The shapes are laid out on a 16-unit grid and u scales it, so at 32 px each unit is
            // 2 pixels.
            const qreal u = side / 16.0;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x44, 0x4c, 0x56));
            p.drawRoundedRect(QRectF(1 * u, 4 * u, 14 * u, 10 * u), 2 * u, 2 * u);
            // A small block on top of the body, overlapping it by one unit.
            p.drawRect(QRectF(5 * u, 2 * u, 6 * u, 3 * u));
            p.setBrush(QColor(0xdd, 0xe6, 0xf0));
            // Lens: a light disc, then a smaller blue disc at the same centre drawn over it.
            p.drawEllipse(QPointF(8 * u, 9 * u), 3.2 * u, 3.2 * u);
            p.setBrush(QColor(0x2b, 0x6c, 0xb0));
            p.drawEllipse(QPointF(8 * u, 9 * u), 1.8 * u, 1.8 * u);
            p.end();
            i.addPixmap(pix);
        }
        return i;
    }();
    return icon;
}

} // namespace navelo::kit
