#include "kiticons.h"

#include <QPainter>
#include <QPixmap>

namespace navelo::kit {

namespace {

QIcon drawn(const QColor &colour, bool cross)
{
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap pix(side, side);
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

} // namespace navelo::kit
