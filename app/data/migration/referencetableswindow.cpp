/*
 * A modal dialog that, on its first showing, fills the empty reference tables through
 * montaTabelas, moves its progress bar by each step's share, and then closes itself. The fill runs
 * in one call queued after the show event. A single-shot timer is started just before the fill, so
 * the window closes a moment after the fill returns. The global Form43 points at the open
 * instance.
 */
#include "referencetableswindow.h"

#include "datamodule.h"
#include "entercomotab.h"
#include "referencetables.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

using namespace Qt::StringLiterals;

// Set by the constructor and cleared by the destructor only while it still points at that same
// window, so destroying an older window does not clear a newer one.
TForm43 *Form43 = nullptr;

namespace {

constexpr int kEsperaMs = 200;

} // namespace

// When no data module is passed, the running DM is used, and it may itself be null.
TForm43::TForm43(QWidget *parent, TDM *dm) : QDialog(parent), m_dm(dm ? dm : DM)
{
    Form43 = this;
    setObjectName(u"Form43"_s);
    setWindowTitle(u"Monta tabelas"_s);
    setModal(true);

    auto *layout = new QVBoxLayout(this);

    auto *cabecalho = new QLabel(u"Monta tabelas"_s, this);
    cabecalho->setObjectName(u"lblCabecalho"_s);
    QFont fonte = cabecalho->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    cabecalho->setFont(fonte);
    cabecalho->setAlignment(Qt::AlignCenter);
    layout->addWidget(cabecalho);

    auto *titulo = new QLabel(u"Navelo - Sistema de Gestão de Sindicato"_s, this);
    titulo->setObjectName(u"lblTitulo"_s);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);

    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(u"ProgressBar1"_s);
    m_progresso->setTextVisible(false);
    layout->addWidget(m_progresso);

    auto *sair = new QPushButton(u"sair"_s, this);
    sair->setObjectName(u"sair"_s);
    sair->setVisible(false);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(sair);

    m_timer.setInterval(kEsperaMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QDialog::close);

    instalarEnterComoTab(this);
    resize(400, sizeHint().height());
}

TForm43::~TForm43()
{
    if (Form43 == this)
        Form43 = nullptr;
}

void TForm43::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Re-showing the dialog must not fill the tables a second time.
    if (m_iniciada)
        return;
    m_iniciada = true;
    // A zero delay lets the show event finish before the fill, which runs synchronously, blocks
    // the event loop.
    QTimer::singleShot(0, this, &TForm43::aoMostrar);
}

void TForm43::aoMostrar()
{
    // The fill below runs within this same call, so the timeout can only be handled after it
    // returns. The dialog therefore closes kEsperaMs after the fill at the earliest.
    m_timer.start();
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    // With no data module the bar stays at 0, and the timer still closes the window.
    if (!m_dm)
        return;
    // The four steps of 40, 20, 20 and 20 add up to the range's 100.
    montaTabelas(*m_dm, [this](int passo) { m_progresso->setValue(m_progresso->value() + passo); });
}

void TForm43::done(int result)
{
    // Stopping the timer keeps a pending timeout from closing the dialog a second time after it is
    // already done.
    m_timer.stop();
    QDialog::done(result);
}

} // namespace navelo
