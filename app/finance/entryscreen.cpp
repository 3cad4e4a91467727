/*
 * Edits one record of the shared tbllancamento dataset through several kit::Formulario blocks
 * bound to its columns, plus a payer area and a computed final value. Changes cascade: the entry
 * type fixes group and sub-group (regraDoTipo). Those choose the classification list, and the
 * chosen classification's number chooses the account list (listaDeContas). The payer kind switches
 * a stack among a partner list, a supplier list, a free text field and an empty page, the first
 * three writing the same pagador column. atualizar runs this chain on the first show, after every
 * navigator click and after Telas::abrir returns from Mostra.
 */
#include "entryscreen.h"

#include "componentes.h"
#include "consulta.h"
#include "contas.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "entercomotab.h"
#include "formkit.h"
#include "kiticons.h"
#include "listas.h"
#include "telas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace navelo {

using kit::Campo;
using kit::Controle;

namespace {

// Column names used in several places; each must match a column of tbllancamento that the forms
// bind.
const QString kTipo = QStringLiteral("tipo");
const QString kGrupo = QStringLiteral("grupo");
const QString kSubgrupo = QStringLiteral("subgrupo");
const QString kClassconta = QStringLiteral("classconta");
const QString kTipoPagador = QStringLiteral("tipopagador");
const QString kPagador = QStringLiteral("pagador");

// Toolbar-style button that takes no focus, so Tab and Enter moving between fields pass over it.
QToolButton *botaoPequeno(const QIcon &icone, const QString &dica, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icone);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A caption above a control, as the forms of the kit have them.
QVBoxLayout *celula(const QString &rotulo, QWidget *controle, QWidget *parent)
{
    auto *c = new QVBoxLayout;
    c->setSpacing(2);
    auto *l = new QLabel(rotulo, parent);
    l->setBuddy(controle);
    c->addWidget(l);
    c->addWidget(controle);
    // The stretch below keeps caption and control at the top when the row is taller.
    c->addStretch();
    return c;
}

bool editando(const Dataset *ds)
{
    // True in Edit or Insert state, the two states in which values are being set and post applies.
    return ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert;
}

} // namespace

// m_listaClass and m_listaConta hold parameterized queries that stay unread until ler binds
// :grupo, :subgrupo and :classifica from the current record.
TForm46::TForm46(TDM *dm, QWidget *parent)
    : QDialog(parent), m_dm(dm),
      m_listaClass(new financeiro::ListaVariavel(
          QStringLiteral("select id, descricao from classconta where grupo = :grupo and "
                         "subgrupo = :subgrupo order by descricao"),
          this)),
      m_listaConta(new financeiro::ListaVariavel(
          QStringLiteral("select id, descricao from conta where grupo = :grupo and subgrupo = "
                         ":subgrupo and classifica = :classifica order by descricao"),
          this)),
      m_nomesFornecedores(
          ListaConsulta::de(this, QStringLiteral("select id, nome from fornecedor order by nome")))
{
    setObjectName(QStringLiteral("Form46"));
    setWindowTitle(QStringLiteral("Lançamento de Contas a Pagar e à Receber"));
    resize(820, 560);
    Dataset *ds = dm->tbllancamento;
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(
        kit::banner(QStringLiteral("Lançamento de Contas a Pagar e à Receber"), this));

    auto data = [](const char *rotulo, const char *col) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(col),
                     .controle = Controle::Data};
    };
    auto moeda = [](const char *rotulo, const char *col) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(col),
                     .controle = Controle::Moeda};
    };
    // Tipo stores "R" or "P"; regraDoTipo follows the stored code, not the caption.
    auto *principal = new kit::Formulario(
        ds,
        {
            {.rotulo = QStringLiteral("Tipo de lançamento"),
             .coluna = kTipo,
             .controle = Controle::Opcoes,
             .opcoes = {{QStringLiteral("Pagamento (despesas e custos)"), QStringLiteral("R")},
                        {QStringLiteral("Recebimento (receitas)"), QStringLiteral("P")}}},
            data("Data do lançamento", "datalanca"),
            data("Data do Vencto", "datavencto"),
            {.rotulo = QStringLiteral("Classificação"),
             .coluna = kClassconta,
             .controle = Controle::Lista,
             .largura = 40,
             .novaLinha = true,
             .escolhas = m_listaClass,
             .limpar = false},
            {.rotulo = QStringLiteral("Conta"),
             .coluna = QStringLiteral("conta"),
             .controle = Controle::Lista,
             .largura = 40,
             .escolhas = m_listaConta,
             .limpar = false},
            {.rotulo = QStringLiteral("Espécie"),
             .coluna = QStringLiteral("especie"),
             .controle = Controle::Opcoes,
             .novaLinha = true,
             .opcoes = {{QStringLiteral("Depósito (PIX, Transferência)"), QStringLiteral("D")},
                        {QStringLiteral("Dinheiro"), QStringLiteral("E")},
                        {QStringLiteral("Outras"), QStringLiteral("O")}}},
            // The banks come with the charging screens; the add button waits for them.
            {.rotulo = QStringLiteral("Banco (se pagamento/recebimento via banco informe qual)"),
             .coluna = QStringLiteral("banco"),
             .controle = Controle::Lista,
             .largura = 40,
             .lista = dm->tblbanco,
             .colunaLista = QStringLiteral("banco"),
             .tela = QStringLiteral("TForm22")},
        },
        this);
    m_formularios << principal;
    coluna->addWidget(principal);

    // The payer: its kind, and one of three controls in the same place.
    auto *linhaPagador = new QHBoxLayout;
    linhaPagador->setSpacing(10);
    auto *tipoPagador =
        new kit::Formulario(ds,
                            {{.rotulo = QStringLiteral("Tipo de Pagador"),
                              .coluna = kTipoPagador,
                              .controle = Controle::Opcoes,
                              .opcoes = {{QStringLiteral("Sócio"), QStringLiteral("S")},
                                         {QStringLiteral("Fornecedor"), QStringLiteral("F")},
                                         {QStringLiteral("Outro"), QStringLiteral("O")}},
                              .colunas = 3}},
                            this);
    m_formularios << tipoPagador;
    linhaPagador->addWidget(tipoPagador);
    m_pagador = new QStackedWidget(this);
    // The partner list, the supplier list and the free text field all bind the pagador column.
    // Switching the kind does not clear it, so the stored value stays until another is picked or
    // typed.
    m_socios = new financeiro::DBListaNomes(
        ds, kPagador, ListaReferencia::de(dm->tblsocio, QStringLiteral("nome")), m_pagador);
    m_nomesFornecedores->reler(); // a failure leaves the list empty
    m_fornecedores = new financeiro::DBListaNomes(ds, kPagador, m_nomesFornecedores, m_pagador);
    m_livre = new DBEdit(ds, kPagador, m_pagador);
    m_pagador->addWidget(m_socios);
    m_pagador->addWidget(m_fornecedores);
    m_pagador->addWidget(m_livre);
    // Page 3, shown by controleDoPagador when the kind is none of "S", "F" or "O"; the order of
    // these addWidget calls sets the page indices.
    m_pagador->addWidget(new QWidget(m_pagador)); // no payer kind: none of them
    // The stack gets a fixed size, the free text field's height plus 4 pixels, so switching pages
    // leaves the row unchanged.
    m_pagador->setFixedWidth(52 * fontMetrics().averageCharWidth() + 14);
    m_pagador->setFixedHeight(m_livre->sizeHint().height() + 4);
    auto *pagador = new QHBoxLayout;
    pagador->setSpacing(1);
    pagador->addWidget(m_pagador);
    m_incluirPagador = botaoPequeno(kit::addIcon(), QStringLiteral("Incluir na tabela"), this);
    m_limparPagador = botaoPequeno(kit::clearIcon(), QStringLiteral("Limpar"), this);
    pagador->addWidget(m_incluirPagador);
    pagador->addWidget(m_limparPagador);
    auto *celulaPagador = new QVBoxLayout;
    celulaPagador->setSpacing(2);
    celulaPagador->addStretch();
    auto *rotuloPagador = new QLabel(QStringLiteral("Pagador"), this);
    celulaPagador->addWidget(rotuloPagador);
    celulaPagador->addLayout(pagador);
    linhaPagador->addLayout(celulaPagador);
    linhaPagador->addStretch();
    coluna->addLayout(linhaPagador);
    connect(m_incluirPagador, &QToolButton::clicked, this, &TForm46::incluirPagador);
    connect(m_limparPagador, &QToolButton::clicked, this, &TForm46::limparPagador);

    // Values, the result worked out in centavos, the payment date.
    auto *linhaValores = new QHBoxLayout;
    linhaValores->setSpacing(10);
    auto *valores =
        new kit::Formulario(ds,
                            {moeda("Valor Original", "valor"), moeda("Acréscimo", "acrescimo"),
                             moeda("Desconto", "desconto")},
                            this);
    m_formularios << valores;
    linhaValores->addWidget(valores);
    // Read-only, out of the focus chain and painted in the window colour, so it reads as a result,
    // not a field to type in.
    m_valorFinal = new QLineEdit(this);
    m_valorFinal->setReadOnly(true);
    m_valorFinal->setFocusPolicy(Qt::NoFocus);
    m_valorFinal->setAlignment(Qt::AlignRight);
    m_valorFinal->setFixedWidth(13 * fontMetrics().averageCharWidth() + 14);
    QPalette p = m_valorFinal->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    m_valorFinal->setPalette(p);
    linhaValores->addLayout(celula(QStringLiteral("Valor Final"), m_valorFinal, this));
    auto *pagamento = new kit::Formulario(ds, {data("Data do Pagto", "datapagto")}, this);
    m_formularios << pagamento;
    linhaValores->addWidget(pagamento);
    linhaValores->addStretch();
    coluna->addLayout(linhaValores);

    auto *historico = new kit::Formulario(ds,
                                          {{.rotulo = QStringLiteral("Histórico"),
                                            .coluna = QStringLiteral("historico"),
                                            .controle = Controle::Memo,
                                            .largura = 90,
                                            .linhas = 5}},
                                          this);
    m_formularios << historico;
    coluna->addWidget(historico, 1);

    auto *rodape = new QHBoxLayout;
    m_barra = new DBNavigator(ds, kit::barraCurta(), this);
    rodape->addWidget(m_barra);
    rodape->addStretch();
    m_mostra = new QPushButton(QStringLiteral("Mostra"), this);
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    for (QPushButton *b : {m_mostra, m_fecha}) {
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    coluna->addLayout(rodape);
    connect(m_mostra, &QPushButton::clicked, this, &TForm46::mostra);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    // After any navigator button the rules and lists are rerun for whatever record is then
    // current.
    m_barra->setAfterClick([this](DBNavigator::Button) { atualizar(); });

    // The rules run again when the person chooses or leaves these controls.
    auto *tipo = controle<DBRadioGroup>(kTipo);
    // Both type and species picks rerun the type rule and refill the account list; regraDoTipo
    // also rereads the classification list.
    connect(tipo, &DBRadioGroup::picked, this, [this] {
        regraDoTipo();
        listaDeContas();
    });
    connect(controle<DBRadioGroup>(QStringLiteral("especie")), &DBRadioGroup::picked, this, [this] {
        regraDoTipo();
        listaDeContas();
    });
    auto *classificacao = controle<DBLookupCombo>(kClassconta);
    // Accounts are refilled both when a classification is picked and when the control is left.
    connect(classificacao, &DBLookupCombo::picked, this, &TForm46::listaDeContas);
    connect(classificacao, &DBLookupCombo::exited, this, &TForm46::listaDeContas);
    connect(controle<DBRadioGroup>(kTipoPagador), &DBRadioGroup::picked, this,
            &TForm46::controleDoPagador);

    // Value changes recompute the final value. A payer kind set any way, not only by a pick,
    // switches the payer control.
    connect(ds, &Dataset::valueChanged, this, [this](const QString &coluna) {
        if (coluna == u"valor" || coluna == u"acrescimo" || coluna == u"desconto")
            mostrarValorFinal();
        else if (coluna == kTipoPagador)
            controleDoPagador();
    });
    // A new current record or state recomputes the final value, which clears it when there is no
    // record to show.
    connect(ds, &Dataset::currentChanged, this, &TForm46::mostrarValorFinal);
    connect(ds, &Dataset::stateChanged, this, &TForm46::mostrarValorFinal);
    mostrarValorFinal();
    instalarEnterComoTab(this);
}

// Returns the control of the first form holding the column. A column in no form ends the program
// through qFatal, so every column asked for must belong to one of m_formularios.
QWidget *TForm46::controle(const QString &coluna) const
{
    for (kit::Formulario *f : m_formularios)
        if (f->tem(coluna))
            return f->controle(coluna);
    qFatal("TForm46 has no control for column '%s'", qPrintable(coluna));
}

// Null while the empty page is on show, that is, when the payer kind is none of "S", "F" or "O".
QWidget *TForm46::controlePagador() const
{
    QWidget *w = m_pagador->currentWidget();
    return w == m_socios || w == m_fornecedores || w == m_livre ? w : nullptr;
}

void TForm46::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show runs atualizar; later shows keep the state the form already has.
    if (m_aberta)
        return;
    m_aberta = true;
    atualizar();
}

void TForm46::atualizar()
{
    Dataset *ds = m_dm->tbllancamento;
    // With no record and no insertion in progress, only the payer control is set, so no edit is
    // started on an empty dataset.
    if (ds->isEmpty() && ds->state() != Dataset::State::Insert) {
        controleDoPagador();
        return;
    }
    regraDoTipo();
    listaDeContas();
    controleDoPagador();
}

void TForm46::regraDoTipo()
{
    Dataset *ds = m_dm->tbllancamento;
    if (ds->isEmpty() && ds->state() != Dataset::State::Insert)
        return;
    // The rule writes to the record, so it first puts the dataset into editing; a record merely
    // navigated to is in Edit state after this runs.
    if (!editando(ds))
        ds->edit();
    // Example: tipo "R" gives group 4 (expenses) and "P" group 3 (income). The fields are written
    // only when they differ, so a record already filed right gets no new values. A type with no
    // group leaves group and sub-group as they are.
    if (const auto g = financeiro::grupoDoTipo(ds->value(kTipo).toString())) {
        if (ds->value(kGrupo) != QVariant(g->grupo))
            ds->setValue(kGrupo, g->grupo);
        if (ds->value(kSubgrupo) != QVariant(g->subgrupo))
            ds->setValue(kSubgrupo, g->subgrupo);
    }
    // The classification list is reread even then, from whatever group and sub-group the record
    // holds.
    m_listaClass->ler({{QStringLiteral(":grupo"), ds->value(kGrupo)},
                       {QStringLiteral(":subgrupo"), ds->value(kSubgrupo)}});
}

void TForm46::listaDeContas()
{
    Dataset *ds = m_dm->tbllancamento;
    QVariant classifica;
    // The account list filters by the classification's number (classifica), not its id, so the
    // number is read from classconta; with no classification a null QVariant is bound.
    if (!ds->isNull(kClassconta)) {
        Consulta q(QStringLiteral("select classifica from classconta where id = :id"));
        q.bind(QStringLiteral(":id"), ds->value(kClassconta));
        classifica = q.valor();
    }
    m_listaConta->ler({{QStringLiteral(":grupo"), ds->value(kGrupo)},
                       {QStringLiteral(":subgrupo"), ds->value(kSubgrupo)},
                       {QStringLiteral(":classifica"), classifica}});
}

void TForm46::controleDoPagador()
{
    const QString tipo = m_dm->tbllancamento->value(kTipoPagador).toString();
    // The empty page, unless the kind is "S" (partners), "F" (suppliers) or "O" (free text).
    QWidget *mostrar = m_pagador->widget(3);
    if (tipo == u"S")
        mostrar = m_socios;
    else if (tipo == u"F")
        mostrar = m_fornecedores;
    else if (tipo == u"O")
        mostrar = m_livre;
    m_pagador->setCurrentWidget(mostrar);
    const bool comTela = mostrar == m_socios || mostrar == m_fornecedores;
    // The add button is hidden only beside the free text; on the empty page it shows disabled. It
    // is enabled only when the registration screen exists: TForm10 for partners, TForm30 for
    // suppliers.
    m_incluirPagador->setVisible(mostrar != m_livre);
    m_incluirPagador->setEnabled(
        comTela &&
        Telas::existe(mostrar == m_socios ? QStringLiteral("TForm10") : QStringLiteral("TForm30")));
}

void TForm46::mostrarValorFinal()
{
    Dataset *ds = m_dm->tbllancamento;
    // Shows nothing when the dataset is closed, or empty with no insertion in progress.
    if (!ds->isOpen() || (ds->isEmpty() && ds->state() != Dataset::State::Insert)) {
        m_valorFinal->clear();
        return;
    }
    // Example: valor 100,00, acréscimo 5,00 and desconto 2,50 give 102,50; empty parts count as 0.
    const Centavos final = financeiro::valorFinal(ds->value(QStringLiteral("valor")),
                                                  ds->value(QStringLiteral("acrescimo")),
                                                  ds->value(QStringLiteral("desconto")));
    m_valorFinal->setText(money::formatAmount(final));
}

void TForm46::incluirPagador()
{
    QWidget *atual = m_pagador->currentWidget();
    // Opens the registration screen of the list on show; on the free text and empty pages it does
    // nothing.
    if (atual == m_socios) {
        Telas::abrir(QStringLiteral("TForm10"));
    } else if (atual == m_fornecedores) {
        Telas::abrir(QStringLiteral("TForm30"));
        // The supplier names are reread after Telas::abrir returns, so the list follows the
        // suppliers stored by then.
        m_nomesFornecedores->reler();
    }
}

void TForm46::limparPagador()
{
    Dataset *ds = m_dm->tbllancamento;
    // Needs a record: on an empty dataset with no insertion in progress it does nothing.
    if (ds->isEmpty() && ds->state() != Dataset::State::Insert)
        return;
    ds->setValue(kPagador, QVariant());
}

void TForm46::mostra()
{
    Dataset *ds = m_dm->tbllancamento;
    if (editando(ds))
        ds->post(); // an entry that cannot be stored stays in editing
    // The query screen can make another entry current (its escolher locates in tbllancamento), so
    // atualizar reruns the rules and lists for the record current afterwards.
    Telas::abrir(QStringLiteral("TForm47"));
    atualizar();
}

} // namespace navelo
