/*
 * Implements the chart-of-accounts screen. Radio buttons choose a group, plus a sub-group for
 * Ativo and Passivo, which filters a list of classifications from classconta; the selected
 * classification filters a second list of accounts from conta. A stacked widget swaps the lists
 * page (0) for an editing panel for a classification (1) or an account (2), and the group choices
 * are disabled while a panel is open. m_grupo, m_subgrupo, m_classifica and m_sequencia carry the
 * numbers shared by listing, labelling and saving. vermarcados sets them from the radios and
 * tomarLinhaSelecionada from the selected row, so the order of those two calls decides which
 * source wins.
 */
#include "chartofaccounts.h"

#include "componentes.h"
#include "contas.h"
#include "datamodule.h"
#include "dbedit.h"
#include "entercomotab.h"
#include "formkit.h"
#include "mensagens.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace navelo {

using financeiro::rotuloClassificacao;
using financeiro::textoGrupo;
using financeiro::textoSubgrupo;

namespace {

// Options in `colunas` columns, numbered from 0 in the order given.
QButtonGroup *opcoes(QWidget *caixa, const QStringList &textos, int colunas)
{
    auto *grupo = new QButtonGroup(caixa);
    auto *grade = new QGridLayout(caixa);
    grade->setContentsMargins(8, 4, 8, 4);
    grade->setVerticalSpacing(2);
    // Ceiling division fills the columns top to bottom. Four options in 2 columns give 2 per
    // column: ids 0 and 1 in column 0, ids 2 and 3 in column 1. Three options in 1 column stay in
    // a single column.
    const int porColuna = (int(textos.size()) + colunas - 1) / colunas;
    for (int i = 0; i < textos.size(); ++i) {
        auto *opcao = new QRadioButton(textos[i], caixa);
        // The id is the option's position, which vermarcados turns into the group or sub-group
        // number.
        grupo->addButton(opcao, i);
        grade->addWidget(opcao, i % porColuna, i / porColuna);
    }
    return grupo;
}

QLineEdit *campoLeitura(int caracteres, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // Fits about `caracteres` average characters plus 14 pixels. With 8 characters at an average
    // of 7 pixels, that is 70 pixels.
    e->setFixedWidth(caracteres * e->fontMetrics().averageCharWidth() + 14);
    QPalette p = e->palette();
    // Painting the base in the window colour marks the field as read-only.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

QLabel *titulo(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *dica(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    return l;
}

QPushButton *botao(const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    // Off so that Enter in an input does not press one of the dialog's buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm23::TForm23(TDM *dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_qclassifica(new ModeloConsulta(this)),
      m_qconta(new ModeloConsulta(this)), m_gradeClass(new QTableView(this)),
      m_gradeConta(new QTableView(this)), m_paginas(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Plano de Contas"));
    resize(720, 640);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("Cadastramento de Plano de Contas"), this));

    // Group and sub-group.
    auto *escolhas = new QHBoxLayout;
    auto *caixaGrupo = new QGroupBox(QStringLiteral("Grupo"), this);
    m_checkGrupo = opcoes(caixaGrupo,
                          {QStringLiteral("Ativo"), QStringLiteral("Passivo"),
                           QStringLiteral("Receitas"), QStringLiteral("Despesas e Custos")},
                          2);
    escolhas->addWidget(caixaGrupo, 1);
    auto *caixaSub = new QGroupBox(QStringLiteral("Sub-Grupo"), this);
    auto *pilhaSub = new QVBoxLayout(caixaSub);
    pilhaSub->setContentsMargins(0, 0, 0, 0);
    m_caixaAtivo = new QWidget(caixaSub);
    m_checkAtivo =
        opcoes(m_caixaAtivo,
               {QStringLiteral("Ativo Circulante"), QStringLiteral("Ativo Não-circulante")}, 1);
    m_caixaPassivo = new QWidget(caixaSub);
    m_checkPassivo =
        opcoes(m_caixaPassivo,
               {QStringLiteral("Passivo Circulante"), QStringLiteral("Passivo Não-circulante"),
                QStringLiteral("Patrimônio Social")},
               1);
    pilhaSub->addWidget(m_caixaAtivo);
    pilhaSub->addWidget(m_caixaPassivo);
    pilhaSub->addStretch();
    // Both sub-group sets stay hidden until a group is chosen; escolherGrupo then shows the one
    // that matches.
    m_caixaAtivo->hide();
    m_caixaPassivo->hide();
    // The sub-group box is kept at least as tall as the group box, so showing or hiding its radios
    // does not change the row's height.
    caixaSub->setMinimumHeight(caixaGrupo->sizeHint().height());
    escolhas->addWidget(caixaSub, 1);
    coluna->addLayout(escolhas);
    // idClicked passes the option's position, not the chart number; vermarcados converts it.
    connect(m_checkGrupo, &QButtonGroup::idClicked, this, &TForm23::escolherGrupo);
    connect(m_checkAtivo, &QButtonGroup::idClicked, this, &TForm23::escolherSubgrupo);
    connect(m_checkPassivo, &QButtonGroup::idClicked, this, &TForm23::escolherSubgrupo);

    // The two lists.
    auto *listas = new QWidget(m_paginas);
    auto *pilha = new QVBoxLayout(listas);
    pilha->setContentsMargins(0, 0, 0, 0);
    auto cabecalho = [&](const QString &texto, const QString &textoDica) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(titulo(texto, listas));
        linha->addStretch();
        linha->addWidget(dica(textoDica, listas));
        pilha->addLayout(linha);
    };
    cabecalho(QStringLiteral("Classificação"),
              QStringLiteral("Duplo clique para editar a classificação"));
    // Both lists get the titles id, Código and Descrição. atualizamostra later hides the id and
    // the extra grupo and subgrupo columns of the classification query.
    for (auto [grade, modelo] :
         {std::pair{m_gradeClass, m_qclassifica}, {m_gradeConta, m_qconta}}) {
        grade->setParent(listas);
        kit::gradeDeConsulta(grade);
        modelo->setTitulos(
            {QStringLiteral("id"), QStringLiteral("Código"), QStringLiteral("Descrição")});
        grade->setModel(modelo);
    }
    pilha->addWidget(m_gradeClass, 1);
    auto *novaClass = botao(QStringLiteral("Registra Nova Classificação"), listas);
    auto *linhaClass = new QHBoxLayout;
    linhaClass->addWidget(novaClass);
    linhaClass->addStretch();
    pilha->addLayout(linhaClass);
    cabecalho(QStringLiteral("Conta"), QStringLiteral("Duplo clique para editar a conta"));
    pilha->addWidget(m_gradeConta, 1);
    auto *novaConta = botao(QStringLiteral("Registra Nova Conta"), listas);
    auto *fecha = botao(QStringLiteral("Fecha"), listas);
    auto *linhaConta = new QHBoxLayout;
    linhaConta->addWidget(novaConta);
    linhaConta->addStretch();
    linhaConta->addWidget(fecha);
    pilha->addLayout(linhaConta);
    m_paginas->addWidget(listas);
    connect(novaClass, &QPushButton::clicked, this, &TForm23::novaClassificacao);
    connect(novaConta, &QPushButton::clicked, this, &TForm23::novaConta);
    connect(fecha, &QPushButton::clicked, this, &QDialog::close);
    // Moving the current row reloads that classification's accounts. atualizamostra and
    // selecionarClassificacao block this signal while they reselect a row.
    connect(m_gradeClass->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid())
                    selecionarClassificacao(atual.row());
            });
    connect(m_gradeClass, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { editarClassificacao(i.row()); });
    connect(m_gradeConta, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { editarConta(i.row()); });

    // Pages are indexed in the order they are added: 0 is the lists, 1 the classification panel
    // and 2 the account panel. painel() and every setCurrentIndex rely on this order.
    m_paginas->addWidget(montarPainel(QStringLiteral("EDIÇÃO DE CLASSIFICAÇÃO"), false));
    m_paginas->addWidget(montarPainel(QStringLiteral("EDIÇÃO DE CONTA"), true));
    coluna->addWidget(m_paginas, 1);
    // While a panel is open its row keeps the group it was started under.
    connect(m_paginas, &QStackedWidget::currentChanged, this, [caixaGrupo, caixaSub](int pagina) {
        caixaGrupo->setEnabled(pagina == 0);
        caixaSub->setEnabled(pagina == 0);
    });
    instalarEnterComoTab(this);
}

QWidget *TForm23::montarPainel(const QString &tituloPainel, bool deConta)
{
    // Both panels share this layout. deConta chooses the table bound to the description and which
    // members receive the read-only fields; only the account panel has the classification label.
    auto *painel = new QFrame(m_paginas);
    painel->setFrameShape(QFrame::StyledPanel);
    auto *coluna = new QVBoxLayout(painel);
    auto *topo = new QHBoxLayout;
    topo->addWidget(titulo(tituloPainel, painel), 1);
    auto *x = new QToolButton(painel);
    x->setText(QStringLiteral("X"));
    x->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(x);
    coluna->addLayout(topo);
    // X only returns to the lists and leaves the row open in the table; the next new entry cancels
    // it.
    connect(x, &QToolButton::clicked, this, &TForm23::fecharPainel);

    auto *campos = new QFormLayout;
    auto *grupo = campoLeitura(30, painel);
    auto *sub = campoLeitura(30, painel);
    campos->addRow(QStringLiteral("Grupo:"), grupo);
    campos->addRow(QStringLiteral("Sub-Grupo:"), sub);
    Dataset *ds = deConta ? m_dm->tblconta : m_dm->tblclassconta;
    // The description is the only field the user types. The numbers are written by the code when
    // the row is saved.
    auto *descricao = new DBEdit(ds, QStringLiteral("descricao"), painel);
    descricao->setFixedWidth(52 * descricao->fontMetrics().averageCharWidth() + 14);
    if (deConta) {
        m_grupoConta = grupo;
        m_subConta = sub;
        m_classNaConta = campoLeitura(52, painel);
        m_numConta = campoLeitura(8, painel);
        campos->addRow(QStringLiteral("Classificação:"), m_classNaConta);
        campos->addRow(QStringLiteral("Conta:"), m_numConta);
        m_descConta = descricao;
    } else {
        m_grupoClass = grupo;
        m_subClass = sub;
        m_numClass = campoLeitura(8, painel);
        campos->addRow(QStringLiteral("Classificação:"), m_numClass);
        m_descClass = descricao;
    }
    campos->addRow(QStringLiteral("Descrição:"), descricao);
    coluna->addLayout(campos);

    auto *botoes = new QHBoxLayout;
    auto *registra = botao(QStringLiteral("Registra"), painel);
    auto *exclui = botao(QStringLiteral("Exclui"), painel);
    auto *cancela = botao(QStringLiteral("Cancela e Sai"), painel);
    botoes->addWidget(registra);
    botoes->addWidget(exclui);
    botoes->addWidget(cancela);
    botoes->addStretch();
    coluna->addLayout(botoes);
    coluna->addStretch();
    if (deConta) {
        connect(registra, &QPushButton::clicked, this, &TForm23::registrarConta);
        connect(exclui, &QPushButton::clicked, this, &TForm23::excluirConta);
        connect(cancela, &QPushButton::clicked, this, &TForm23::cancelarConta);
    } else {
        connect(registra, &QPushButton::clicked, this, &TForm23::registrarClassificacao);
        connect(exclui, &QPushButton::clicked, this, &TForm23::excluirClassificacao);
        connect(cancela, &QPushButton::clicked, this, &TForm23::cancelarClassificacao);
    }
    return painel;
}

int TForm23::painel() const
{
    // 0 means the lists are showing, 1 the classification panel and 2 the account panel.
    return m_paginas->currentIndex();
}

void TForm23::vermarcados()
{
    // Maps radio positions to chart numbers: Ativo is group 1, Passivo group 2, Receitas 3 and
    // Despesas e Custos 4, the last two with sub-group 0. Passivo with Patrimônio Social (position
    // 2) gives group 2, sub-group 3.
    switch (m_checkGrupo->checkedId()) {
    case 0:
        m_grupo = 1;
        // With no sub-group ticked, m_subgrupo keeps its previous value.
        if (m_checkAtivo->checkedId() >= 0)
            m_subgrupo = m_checkAtivo->checkedId() + 1;
        break;
    case 1:
        m_grupo = 2;
        if (m_checkPassivo->checkedId() >= 0)
            m_subgrupo = m_checkPassivo->checkedId() + 1;
        break;
    case 2:
        m_grupo = 3;
        m_subgrupo = 0;
        break;
    case 3:
        m_grupo = 4;
        m_subgrupo = 0;
        break;
    default:
        break; // nothing chosen: the numbers stay as they were
    }
}

void TForm23::mostrarTextos()
{
    // The group and sub-group fields of both panels are set together, whichever panel is shown
    // next.
    for (QLineEdit *e : {m_grupoClass, m_grupoConta})
        e->setText(textoGrupo(m_grupo));
    for (QLineEdit *e : {m_subClass, m_subConta})
        e->setText(textoSubgrupo(m_grupo, m_subgrupo));
}

void TForm23::escolherGrupo(int opcao)
{
    // Ticks the option when this is called for one that is not yet ticked.
    if (m_checkGrupo->checkedId() != opcao)
        m_checkGrupo->button(opcao)->setChecked(true);
    vermarcados();
    // Only Ativo and Passivo have sub-groups to show.
    m_caixaAtivo->setVisible(m_grupo == 1);
    m_caixaPassivo->setVisible(m_grupo == 2);
    mostrarTextos();
    atualizamostra();
    // The classification list is reloaded first because the account list reads its current row.
    atualizamostra2();
}

void TForm23::escolherSubgrupo(int opcao)
{
    // The position is read against the current group's set: Passivo's when m_grupo is 2, Ativo's
    // otherwise.
    QButtonGroup *grupo = m_grupo == 2 ? m_checkPassivo : m_checkAtivo;
    if (QAbstractButton *b = grupo->button(opcao); b && !b->isChecked())
        b->setChecked(true);
    vermarcados();
    mostrarTextos();
    atualizamostra();
    atualizamostra2();
}

void TForm23::atualizamostra()
{
    // The row selected stays selected when it is still listed.
    const QModelIndex atual = m_gradeClass->currentIndex();
    // Keeps the id rather than the row number, since the reload can reorder or drop rows.
    const QVariant idAtual =
        atual.isValid() ? m_qclassifica->valorEm(atual.row(), QStringLiteral("id")) : QVariant();
    m_qclassifica->executar(
        QStringLiteral("select id, classifica, descricao, grupo, subgrupo from classconta "
                       "where grupo = :grupo and subgrupo = :subgrupo order by classifica"),
        {{QStringLiteral(":grupo"), m_grupo}, {QStringLiteral(":subgrupo"), m_subgrupo}});
    for (int c : {0, 3, 4})
        m_gradeClass->setColumnHidden(c, true);
    m_gradeClass->setColumnWidth(1, 9 * m_gradeClass->fontMetrics().averageCharWidth());
    // Falls back to the first row, or to no row when the list is empty; a row matching the saved
    // id takes precedence.
    int linha = m_qclassifica->rowCount() > 0 ? 0 : -1;
    for (int i = 0; idAtual.isValid() && i < m_qclassifica->rowCount(); ++i)
        if (m_qclassifica->valorEm(i, QStringLiteral("id")) == idAtual)
            linha = i;
    // Blocked so that reselecting does not run selecionarClassificacao. Each caller shown follows
    // this with atualizamostra2 instead.
    const QSignalBlocker bloqueio(m_gradeClass->selectionModel());
    if (linha >= 0)
        m_gradeClass->selectRow(linha);
    else
        m_gradeClass->selectionModel()->clear();
    // Loads group, sub-group and classification from the selected row, overwriting what
    // vermarcados set.
    tomarLinhaSelecionada();
}

void TForm23::tomarLinhaSelecionada()
{
    const QModelIndex atual = m_gradeClass->currentIndex();
    // With no row selected, only m_classifica resets to 0; group and sub-group keep their radio
    // values.
    if (!atual.isValid() || atual.row() >= m_qclassifica->rowCount()) {
        m_classifica = 0;
        return;
    }
    const int linha = atual.row();
    m_grupo = m_qclassifica->valorEm(linha, QStringLiteral("grupo")).toInt();
    m_subgrupo = m_qclassifica->valorEm(linha, QStringLiteral("subgrupo")).toInt();
    m_classifica = m_qclassifica->valorEm(linha, QStringLiteral("classifica")).toInt();
}

void TForm23::atualizamostra2()
{
    const QModelIndex atual = m_gradeClass->currentIndex();
    // With no classification selected, the account list is emptied.
    if (!atual.isValid() || atual.row() >= m_qclassifica->rowCount()) {
        m_qconta->limpar();
        return;
    }
    const int linha = atual.row();
    // Filters by the row's own numbers rather than the members, which an open panel may have
    // changed.
    m_qconta->executar(
        QStringLiteral("select id, sequencia, descricao from conta where grupo = :grupo and "
                       "subgrupo = :subgrupo and classifica = :classifica order by sequencia"),
        {{QStringLiteral(":grupo"), m_qclassifica->valorEm(linha, QStringLiteral("grupo"))},
         {QStringLiteral(":subgrupo"), m_qclassifica->valorEm(linha, QStringLiteral("subgrupo"))},
         {QStringLiteral(":classifica"),
          m_qclassifica->valorEm(linha, QStringLiteral("classifica"))}});
    m_gradeConta->setColumnHidden(0, true);
    m_gradeConta->setColumnWidth(1, 9 * m_gradeConta->fontMetrics().averageCharWidth());
}

void TForm23::selecionarClassificacao(int linha)
{
    if (linha < 0 || linha >= m_qclassifica->rowCount())
        return;
    // Blocked so that selectRow does not re-enter through currentRowChanged.
    if (m_gradeClass->currentIndex().row() != linha) {
        const QSignalBlocker bloqueio(m_gradeClass->selectionModel());
        m_gradeClass->selectRow(linha);
    }
    tomarLinhaSelecionada();
    atualizamostra2();
}

bool TForm23::grupoEscolhido()
{
    // A classification or account needs a group of the chart, and in Ativo
    // and Passivo a sub-group too: group 0 or 1.0 would file it nowhere.
    if (m_grupo >= 3 || (m_grupo >= 1 && m_subgrupo >= 1))
        return true;
    // Reached, for example, for group 1 with sub-group 0 or when no group was ever chosen. Groups
    // 3 and 4 pass with sub-group 0.
    Mensagens::informar(QStringLiteral("Escolha o grupo e o sub-grupo antes de registrar."));
    return false;
}

void TForm23::novaClassificacao()
{
    // Reads the radios, so the new classification is filed under the group and sub-group shown.
    vermarcados();
    if (!grupoEscolhido())
        return;
    // The next free number is kept in m_sequencia until Registra stores it as classifica.
    m_sequencia = financeiro::proximaClassificacao(m_grupo, m_subgrupo);
    mostrarTextos();
    m_paginas->setCurrentIndex(1);
    Dataset *ds = m_dm->tblclassconta;
    if (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert)
        ds->cancel(); // a row left open with "X" gives way to the new one
    // insert opens a new row, and the bound description edit writes into it.
    ds->insert();
    m_numClass->setText(QString::number(m_sequencia));
    m_descClass->setFocus();
}

void TForm23::registrarClassificacao()
{
    Dataset *ds = m_dm->tblclassconta;
    // commit hands the typed description to the row. If it fails, nothing is written and the panel
    // stays open.
    if (!m_descClass->commit())
        return;
    ds->setValue(QStringLiteral("grupo"), m_grupo);
    ds->setValue(QStringLiteral("subgrupo"), m_subgrupo);
    ds->setValue(QStringLiteral("classifica"), m_sequencia);
    // If post fails, the panel stays open with the row unsaved; the lists are reloaded either way.
    const bool gravou = ds->post();
    if (gravou)
        m_paginas->setCurrentIndex(0);
    atualizamostra();
    atualizamostra2();
}

void TForm23::novaConta()
{
    vermarcados();
    // The selected row overrides the radios, so the account goes under the classification chosen
    // in the list. With no row selected, m_classifica is 0.
    tomarLinhaSelecionada();
    if (!grupoEscolhido())
        return;
    QString nome;
    const QModelIndex atual = m_gradeClass->currentIndex();
    if (atual.isValid())
        nome = m_qclassifica->valorEm(atual.row(), QStringLiteral("descricao")).toString();
    mostrarTextos();
    m_classNaConta->setText(rotuloClassificacao(m_grupo, m_subgrupo, m_classifica, nome));
    // Account numbers are counted within a group, sub-group and classification.
    m_sequencia = financeiro::proximaConta(m_grupo, m_subgrupo, m_classifica);
    m_paginas->setCurrentIndex(2);
    Dataset *ds = m_dm->tblconta;
    if (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert)
        ds->cancel();
    ds->insert();
    m_numConta->setText(QString::number(m_sequencia));
    m_descConta->setFocus();
}

void TForm23::registrarConta()
{
    Dataset *ds = m_dm->tblconta;
    if (!m_descConta->commit())
        return;
    ds->setValue(QStringLiteral("grupo"), m_grupo);
    ds->setValue(QStringLiteral("subgrupo"), m_subgrupo);
    // These are the numbers set when the panel opened. The group boxes are disabled while it is
    // open, so the radios cannot change them.
    ds->setValue(QStringLiteral("classifica"), m_classifica);
    ds->setValue(QStringLiteral("sequencia"), m_sequencia);
    if (ds->post())
        m_paginas->setCurrentIndex(0);
    // Only the account list is reloaded; the classifications are unaffected.
    atualizamostra2();
}

void TForm23::editarClassificacao(int linha)
{
    const QVariant id = m_qclassifica->valorEm(linha, QStringLiteral("id"));
    Dataset *ds = m_dm->tblclassconta;
    // The id must exist in the table and locate must reach it, which leaves tblclassconta on the
    // row the description edit changes.
    if (!id.isValid() || ds->rowOf(id.toInt()) < 0 || !ds->locate(id.toInt())) {
        Mensagens::informar(QStringLiteral("Registro não encontrado!"));
        return;
    }
    // Selecting the row loads its numbers into the members. m_sequencia then takes the
    // classification's own number, so Registra writes it back unchanged.
    selecionarClassificacao(linha);
    m_sequencia = m_classifica;
    mostrarTextos();
    m_numClass->setText(QString::number(m_sequencia));
    m_classNaConta->setText(rotuloClassificacao(m_grupo, m_subgrupo, m_classifica,
                                                ds->value(QStringLiteral("descricao")).toString()));
    m_paginas->setCurrentIndex(1);
    m_descClass->setFocus();
}

void TForm23::editarConta(int linha)
{
    const QVariant id = m_qconta->valorEm(linha, QStringLiteral("id"));
    Dataset *ds = m_dm->tblconta;
    if (!id.isValid() || ds->rowOf(id.toInt()) < 0 || !ds->locate(id.toInt())) {
        Mensagens::informar(QStringLiteral("Registro não encontrado!"));
        return;
    }
    // The numbers come from the table row, not from the radios or the list, so Registra keeps the
    // account at its own place in the chart.
    m_grupo = ds->value(QStringLiteral("grupo")).toInt();
    m_subgrupo = ds->value(QStringLiteral("subgrupo")).toInt();
    m_classifica = ds->value(QStringLiteral("classifica")).toInt();
    m_sequencia = ds->value(QStringLiteral("sequencia")).toInt();
    mostrarTextos();
    m_classNaConta->setText(rotuloClassificacao(
        m_grupo, m_subgrupo, m_classifica, ds->value(QStringLiteral("nclassifica")).toString()));
    m_numConta->setText(QString::number(m_sequencia));
    m_paginas->setCurrentIndex(2);
    m_descConta->setFocus();
}

void TForm23::excluirClassificacao()
{
    if (!Mensagens::confirmar(QStringLiteral("Deseja realmente excluir esta classificação. Contas "
                                             "desta classigicação também serão excluídas?")))
        return;
    Dataset *ds = m_dm->tblclassconta;
    if (ds->state() == Dataset::State::Insert) {
        ds->cancel(); // never stored: nothing of it to delete
    } else if (!ds->isEmpty()) {
        // An open edit is cancelled first, so the numbers read and the row removed are the stored
        // ones.
        if (ds->state() == Dataset::State::Edit)
            ds->cancel();
        // The classification's accounts are deleted first, matched by group, sub-group and
        // classification number. tblconta is then refreshed to drop them.
        financeiro::excluirContasDaClassificacao(ds->value(QStringLiteral("grupo")).toInt(),
                                                 ds->value(QStringLiteral("subgrupo")).toInt(),
                                                 ds->value(QStringLiteral("classifica")).toInt());
        ds->remove();
        m_dm->tblconta->refresh();
    }
    atualizamostra();
    atualizamostra2();
    m_paginas->setCurrentIndex(0);
}

void TForm23::excluirConta()
{
    if (!Mensagens::confirmar(QStringLiteral("Deseja realmente excluir esta conta?")))
        return;
    Dataset *ds = m_dm->tblconta;
    // A new row that was never saved is only cancelled; on an empty table nothing is removed.
    if (ds->state() == Dataset::State::Insert) {
        ds->cancel();
    } else if (!ds->isEmpty()) {
        if (ds->state() == Dataset::State::Edit)
            ds->cancel();
        ds->remove();
    }
    atualizamostra2();
    m_paginas->setCurrentIndex(0);
}

void TForm23::cancelarClassificacao()
{
    // Discards the panel's row, whether new or edited, before returning to the lists.
    m_dm->tblclassconta->cancel();
    m_paginas->setCurrentIndex(0);
}

void TForm23::cancelarConta()
{
    m_dm->tblconta->cancel();
    m_paginas->setCurrentIndex(0);
}

void TForm23::fecharPainel()
{
    // Unlike "Cancela e Sai", this leaves the row open in the table.
    m_paginas->setCurrentIndex(0);
}

} // namespace navelo
