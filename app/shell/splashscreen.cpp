/*
 * Shows a fixed-size, frameless splash window. paintEvent fills the background, outlines the edge,
 * draws the shell "splash" image at a fixed rectangle and writes two shadowed title lines over it.
 * A bold status label and a 0 to 100 progress bar sit under the picture. setStatus and avancar
 * call repaint, which paints at once instead of waiting for the event loop.
 */
#include "splashscreen.h"

#include "shellicons.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace navelo {

namespace {
constexpr int kPictureLeft = 18;
constexpr int kPictureTop = 18;
// The label and bar reuse this rectangle's left edge and width so that they line up under the
// picture.
const QSize kPicture(578, 346);
} // namespace

TForm8::TForm8(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_status(new QLabel(this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Form8"));
    // 614 = 18 + 578 + 18, giving equal side margins around the picture.
    setFixedSize(614, 439);
    // Closing does not delete the widget, so whoever created it decides its lifetime.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    bold.setPixelSize(13);
    m_status->setFont(bold);
    m_status->setGeometry(kPictureLeft, 372, kPicture.width(), 22);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(kPictureLeft, 400, kPicture.width(), 18);
    // Centred on the primary screen's available area; with no primary screen, the position is left
    // as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm8::setStatus(const QString &text)
{
    m_status->setText(text);
    m_status->repaint();
}

QString TForm8::status() const
{
    return m_status->text();
}

void TForm8::avancar(int step)
{
    // qMin caps the value: at 95 with step 10, the bar shows 100.
    m_progress->setValue(qMin(m_progress->maximum(), m_progress->value() + step));
    m_progress->repaint();
}

void TForm8::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect picture(QPoint(kPictureLeft, kPictureTop), kPicture);
    p.drawPixmap(picture, imagemShell(QStringLiteral("splash"), kPicture));

    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(35);
    title.setBold(true);
    p.setFont(title);
    // The second line starts 44 px below the first, room for the 35 px bold title.
    const QRect line1 = picture.adjusted(24, 22, -24, 0);
    const QRect line2 = picture.adjusted(24, 66, -24, 0);
    // A soft shadow keeps the white text readable over any part of the picture.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(line1.translated(2, 2), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Gestão de Sindicato"));
    p.drawText(line2.translated(2, 2), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Pescadores"));
    p.setPen(Qt::white);
    p.drawText(line1, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Gestão de Sindicato"));
    p.drawText(line2, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Pescadores"));
}

} // namespace navelo
