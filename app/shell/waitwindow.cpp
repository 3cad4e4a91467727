/*
 * A single non-blocking "please wait" dialog is kept in the global frmatualizando. mostrar deletes
 * any earlier dialog, builds a new one, centers it on a visible owner and pumps events until the
 * window is exposed, for at most about 2 s, before it sets the text. SetMessage stores the text,
 * repaints at once and processes pending non-input events, so the text appears while the caller
 * keeps the thread busy. destruir deletes the global and clears it. The destructor also clears the
 * global when it points at this dialog, so deleting the dialog in any other way leaves no dangling
 * global.
 */
#include "waitwindow.h"

#include "shellicons.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace navelo {

// Set by mostrar and reset to null by destruir and by the destructor.
Tfrmatualizando *frmatualizando = nullptr;

Tfrmatualizando::Tfrmatualizando(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(QStringLiteral("Aguarde......."), this)),
      m_progress(new QProgressBar(this)), m_linha1(new QLabel(this)), m_linha2(new QLabel(this))
{
    setObjectName(QStringLiteral("frmatualizando"));
    setWindowTitle(QString());
    setModal(false);
    setFixedSize(553, 134);
    QFont bold = font();
    bold.setBold(true);
    // Two points larger than the inherited font; the same font goes to all three text labels.
    bold.setPointSize(bold.pointSize() + 2);
    for (QLabel *l : {m_label, m_linha1, m_linha2})
        l->setFont(bold);
    // The bar stays hidden until a caller shows it through progressBar().
    m_progress->hide();
    auto *picture = new QLabel(this);
    picture->setPixmap(imagemShell(QStringLiteral("aguarde"), QSize(64, 64)));
    picture->setFixedSize(72, 72);
    auto *text = new QVBoxLayout;
    text->addStretch(1);
    text->addWidget(m_label);
    text->addWidget(m_progress);
    text->addWidget(m_linha1);
    text->addWidget(m_linha2);
    text->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    layout->setSpacing(18);
    layout->addWidget(picture);
    layout->addLayout(text, 1);
    // Keeps FMessage in step with the starting "Aguarde" text until SetMessage is first called.
    m_message = m_label->text();
}

Tfrmatualizando::~Tfrmatualizando()
{
    if (frmatualizando == this)
        frmatualizando = nullptr;
}

void Tfrmatualizando::SetMessage(const QString &text)
{
    m_message = text;
    m_label->setText(text);
    // repaint() paints at once, where update() would only queue a paint. processEvents then
    // delivers the other pending events but skips input, so clicks and keys are not handled while
    // the program is busy.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Tfrmatualizando *Tfrmatualizando::mostrar(QWidget *owner, const QString &text)
{
    // Only one wait window exists at a time, so any earlier one is deleted first.
    destruir();
    frmatualizando = new Tfrmatualizando(owner);
    if (owner && owner->isVisible())
        frmatualizando->move(owner->frameGeometry().center() - frmatualizando->rect().center());
    frmatualizando->show();
    // The caller goes on working at once: wait (briefly) until the window is on
    // the screen, or what SetMessage paints would never reach it.
    QElapsedTimer clock;
    clock.start();
    // The global is checked again on every pass, because processEvents can run code that destroys
    // the window.
    while (frmatualizando && clock.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!frmatualizando ||
            (frmatualizando->windowHandle() && frmatualizando->windowHandle()->isExposed()))
            break;
        // The short sleep keeps the loop from spinning at full speed while the window system maps
        // the window.
        QThread::msleep(5);
    }
    if (frmatualizando)
        frmatualizando->SetMessage(text);
    // Can be null if the window was destroyed while events were being pumped.
    return frmatualizando;
}

void Tfrmatualizando::destruir()
{
    delete frmatualizando;
    frmatualizando = nullptr;
}

} // namespace navelo
