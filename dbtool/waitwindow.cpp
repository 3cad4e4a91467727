#include "waitwindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace navelo {

WaitWindow::WaitWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_label(new QLabel(this))
{
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(false);
    QFont bold = m_label->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    m_label->setFont(bold);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(icon);
    layout->addWidget(m_label, 1);
    setMinimumWidth(420);
}

void WaitWindow::setMessage(const QString &text)
{
    m_label->setText(text);
    adjustSize();
    if (parentWidget()) {
        const QRect r = parentWidget()->frameGeometry();
        move(r.center() - rect().center());
    }
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString WaitWindow::message() const
{
    return m_label->text();
}

} // namespace navelo
