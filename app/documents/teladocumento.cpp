/*
 * Implements the screen that every document shares. The constructor lays out the member line, the
 * emission date, an empty area for inputs, and the print and close buttons; subclasses then fill
 * entradas() in their own constructors. showEvent fixes the tab order once and then looks the
 * member up. buscar opens the member search screen and looks the member up again, and imprimir
 * shows montar()'s document in the preview. The result of each lookup reaches the subclass through
 * socioMostrado.
 */
#include "teladocumento.h"

#include "datamodule.h"
#include "entercomotab.h"
#include "formkit.h"
#include "previa.h"
#include "sessao.h"
#include "telas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

TelaDocumento::TelaDocumento(TDM *dm, const QString &classe, const QString &titulo, QWidget *parent,
                             const QString &faixa)
    : QDialog(parent), m_dm(dm)
{
    // Every "TForm" in the class name is replaced, so "TForm42" becomes the object name "Form42".
    setObjectName(QString(classe).replace(QStringLiteral("TForm"), QStringLiteral("Form")));
    setWindowTitle(titulo);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(faixa.isEmpty() ? titulo : faixa, this));

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Sócio"), this), 0, 0, 1, 2);
    m_nome = new QLineEdit(this);
    m_nome->setReadOnly(true);
    // NoFocus keeps the display-only name out of the Tab and Enter chain.
    m_nome->setFocusPolicy(Qt::NoFocus);
    m_nome->setMinimumWidth(360);
    grade->addWidget(m_nome, 1, 0);
    m_busca = new QPushButton(QStringLiteral("Busca"), this);
    // Auto-default is off on every button here, so Enter in an input is not taken by a default
    // button.
    m_busca->setAutoDefault(false);
    connect(m_busca, &QPushButton::clicked, this, &TelaDocumento::buscar);
    grade->addWidget(m_busca, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data emissão"), this), 2, 0, 1, 2);
    m_emissao = new QDateEdit(QDate::currentDate(), this);
    m_emissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_emissao->setCalendarPopup(true);
    grade->addWidget(m_emissao, 3, 0, Qt::AlignLeft);
    grade->setColumnStretch(0, 1);
    coluna->addLayout(grade);

    m_entradas = new QVBoxLayout;
    // Stretch factor 1 gives the screen's own inputs any extra height.
    coluna->addLayout(m_entradas, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_imprimir->setAutoDefault(false);
    connect(m_imprimir, &QPushButton::clicked, this, &TelaDocumento::imprimir);
    rodape->addWidget(m_imprimir);
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    m_fecha->setAutoDefault(false);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    rodape->addWidget(m_fecha);
    coluna->addLayout(rodape);
    // This runs in the base constructor, before the subclass adds its inputs.
    instalarEnterComoTab(this);
}

QDate TelaDocumento::emissao() const
{
    return m_emissao->date();
}

void TelaDocumento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs once per dialog, so a kept screen shown again keeps the order set the first time.
    if (!m_ordemFeita) {
        // The screen's own inputs are built after the buttons; Tab and Enter
        // still reach "Imprimir" and "Fecha" last.
        m_ordemFeita = true;
        QWidget *ultimo = nullptr;
        // Walks the focus chain from the dialog and keeps the last descendant that Tab can reach
        // and that is neither button, such as TForm42's "CNPJ nº". When there is none, the order
        // is left alone.
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w != botaoImprimir() && w != botaoFecha() && (w->focusPolicy() & Qt::TabFocus) &&
                isAncestorOf(w))
                ultimo = w;
        if (ultimo) {
            setTabOrder(ultimo, botaoImprimir());
            setTabOrder(botaoImprimir(), botaoFecha());
        }
    }
    // Every show looks the member up again and tells the subclass the lookup came from a show, not
    // a search.
    socioMostrado(localizarSocio(), false);
}

bool TelaDocumento::localizarSocio()
{
    m_nome->clear();
    Dataset *socio = m_dm->tblsocio;
    // Fails when the table is closed, when checkBrowseMode fails, or when no row matches the
    // session's id_socio. The name then stays cleared.
    if (!socio->isOpen() || !socio->checkBrowseMode() || !socio->locate(sessao().id_socio))
        return false;
    m_nome->setText(socio->value(QStringLiteral("nome")).toString());
    return true;
}

void TelaDocumento::buscar()
{
    // The member is looked up again once Telas::abrir returns, and aposBusca is passed as true.
    Telas::abrir(QStringLiteral("TForm20"));
    socioMostrado(localizarSocio(), true);
}

void TelaDocumento::imprimir()
{
    // The document is built at click time, so it reflects the inputs and the emission date as they
    // stand.
    Previa::mostrar(montar(), this);
}

} // namespace navelo
