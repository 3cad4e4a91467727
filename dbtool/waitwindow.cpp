/*
 * Builds and drives a small always-on-top busy window; the constructor lays out its frame, title
 * strip and bold message. setMessage sets the text, centres the window over the parent's top-level
 * window, shows it and waits until it is exposed. keepPainted is then called during the caller's
 * work and processes pending events no more than every 100 ms. m_lastPaint, shared by both
 * methods, records when events were last processed.
 */
#include "waitwindow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace navelo {

namespace {

// How long a newly shown window may take to appear before the work goes on anyway.
constexpr int kEsperaExibicaoMs = 2000;

} // namespace

WaitWindow::WaitWindow(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_title(new QLabel(this)), m_label(new QLabel(this))
{
    // Titled like the program's window.
    const QString titulo = parent ? parent->window()->windowTitle() : QString();
    setWindowTitle(titulo);
    setModal(false);
    // Showing the window does not take focus away from the window the person was using.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("moldura"));
    frame->setFrameShape(QFrame::Box);
    // The object-name selector keeps the border on the frame alone instead of on every child
    // widget.
    frame->setStyleSheet(QStringLiteral("#moldura { border: 1px solid palette(dark); }"));

    m_title->setText(titulo);
    m_title->setContentsMargins(10, 4, 10, 4);
    m_title->setStyleSheet(QStringLiteral("background: palette(highlight);"
                                          "color: palette(highlighted-text);"));
    // With no parent, or an untitled one, the title strip is hidden.
    m_title->setVisible(!titulo.isEmpty());

    QFont bold = m_label->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    m_label->setFont(bold);
    auto *icon = new QLabel(frame);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(24, 18, 24, 20);
    row->setSpacing(16);
    row->addWidget(icon);
    row->addWidget(m_label, 1);

    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addLayout(row);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setMinimumWidth(420);
}

void WaitWindow::setMessage(const QString &text)
{
    m_label->setText(text);
    // adjustSize runs first so that rect() already has the size of the new text when the window is
    // centred.
    adjustSize();
    if (parentWidget()) {
        const QRect r = parentWidget()->window()->frameGeometry();
        move(r.center() - rect().center());
    }
    if (!isVisible()) {
        show();
        raise();
        // Until the window system has mapped the window nothing drawn reaches
        // the screen, and the work about to start would leave it blank.
        QElapsedTimer clock;
        clock.start();
        while (!(windowHandle() && windowHandle()->isExposed()) &&
               clock.elapsed() < kEsperaExibicaoMs) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(5);
        }
    }
    repaint();
    // User input is excluded so that clicks and keys are not acted on while the work runs on this
    // thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastPaint.start();
}

QString WaitWindow::message() const
{
    return m_label->text();
}

void WaitWindow::keepPainted()
{
    // Events are processed at most once per 100 ms. Before any setMessage the timer is invalid, so
    // the first call always processes them.
    if (m_lastPaint.isValid() && m_lastPaint.elapsed() < 100)
        return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastPaint.start();
}

} // namespace navelo
