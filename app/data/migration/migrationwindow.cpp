/*
 * A modal dialog that brings the schema up to date before the program starts. showEvent defers to
 * aoMostrar just once; aoMostrar prepares the MigracaoEsquema, shows its base date and starts a
 * single-shot timer. When the timer fires, atualiza runs the update, feeds progress to the bar and
 * closes the window. Both done() and the destructor stop the migration with fechar(), and the
 * global Form4 points to the live dialog.
 */
#include "migrationwindow.h"

#include "apppaths.h"
#include "deployment.h"
#include "entercomotab.h"
#include "mensagens.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

using namespace Qt::StringLiterals;

// Set by the constructor, and cleared by the destructor only while it still points to that dialog.
TForm4 *Form4 = nullptr;

namespace {

// The pause between preparation and the update, which lets the date label and the bar paint first.
constexpr int kEsperaMs = 200;

} // namespace

TForm4::TForm4(QWidget *parent, const QString &caminhoIni)
    : QDialog(parent), m_migracao(caminhoIni.isEmpty() ? caminhoRedu() : caminhoIni)
{
    Form4 = this;
    setObjectName(u"Form4"_s);
    setWindowTitle(u"Atualizando tabelas"_s);
    setModal(true);

    auto *layout = new QVBoxLayout(this);

    auto *titulo = new QLabel(u"Navelo - Sistema de Gestão de Sindicato"_s, this);
    titulo->setObjectName(u"lblTitulo"_s);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);

    m_lblData = new QLabel(this);
    m_lblData->setObjectName(u"lblData"_s);
    layout->addWidget(m_lblData);

    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(u"ProgressBar1"_s);
    m_progresso->setTextVisible(false);
    layout->addWidget(m_progresso);

    // The value is trimmed, so an address made only of spaces counts as none.
    const QString suporte =
        Deployment::setting("NAVELO_EMAIL_SUPORTE", u"EmailSuporte"_s).trimmed();
    auto *nota = new QLabel(this);
    nota->setObjectName(u"lblSuporte"_s);
    nota->setWordWrap(true);
    nota->setText(u"Se o programa apresentar algum problema depois desta atualização, "
                  u"escreva para %1 contando o que aconteceu."_s.arg(suporte));
    // Without an address the note would ask for a letter to nobody.
    nota->setVisible(!suporte.isEmpty());
    layout->addWidget(nota);

    m_btnAtualiza = new QPushButton(u"Atualiza"_s, this);
    m_btnAtualiza->setObjectName(u"Atualiza"_s);
    // The button is hidden; the timer calls the same slot on its own.
    m_btnAtualiza->setVisible(false);
    connect(m_btnAtualiza, &QPushButton::clicked, this, &TForm4::atualiza);
    layout->addWidget(m_btnAtualiza);

    m_timer.setInterval(kEsperaMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TForm4::atualiza);

    instalarEnterComoTab(this);
    resize(460, sizeHint().height());
}

TForm4::~TForm4()
{
    m_migracao.fechar();
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::setTentativas(int tentativas)
{
    m_migracao.setTentativas(tentativas);
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent can run again, for example after a restore, and the flag keeps preparation to a
    // single run.
    if (m_iniciada)
        return;
    m_iniciada = true;
    // Let the window appear (and a modal loop start) before the connection
    // blocks and before any message box.
    QTimer::singleShot(0, this, &TForm4::aoMostrar);
}

void TForm4::aoMostrar()
{
    m_lblData->clear();
    // The range is set before preparar(), so the bar's maximum is the total number of commands.
    m_progresso->setRange(0, m_migracao.totalComandos());
    m_progresso->setValue(0);

    if (!m_migracao.preparar()) {
        Mensagens::informar(m_migracao.mensagem());
        close();
        return;
    }
    m_lblData->setText(u"Data base: "_s + m_migracao.dataLembrada());
    m_timer.start();
}

void TForm4::atualiza()
{
    // Stopping the timer first means a button click and a timeout cannot both start the update.
    m_timer.stop();
    m_migracao.atualizar([this](int vistos) { m_progresso->setValue(vistos); });
    close();
}

void TForm4::done(int result)
{
    // A timer still pending when the dialog closes would otherwise start the update after close.
    m_timer.stop();
    m_migracao.fechar();
    QDialog::done(result);
}

} // namespace navelo
