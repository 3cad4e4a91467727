/*
 * Builds the parameters dialog from several kit::Formulario groups bound to one Dataset row, keeps
 * that row in editing from the first show until closing, and saves it in done. showEvent opens the
 * row once through abrirLinha and fills empty logo sizes. After that, a change to the width or
 * height column resizes the logo image, grows the window on the next event-loop turn and emits
 * tamanhoLogoMudou. gravar commits the focused editor and the password control, protects a plain
 * stored password, checks required columns and posts. done asks before discarding when that fails,
 * and the logo box calls gravar before a capture and reopens the row after it.
 */
#include "parametersscreen.h"

#include "datalink.h"
#include "datamodule.h"
#include "dbedit.h"
#include "dbimage.h"
#include "entercomotab.h"
#include "formkit.h"
#include "loginkit.h"
#include "mensagens.h"
#include "protectedsecret.h"
#include "stylemanager.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace navelo {

namespace {

using kit::Campo;
using kit::Controle;

// Column names used in more than one method: the password in the constructor and gravar, the logo
// sizes in the constructor, showEvent and aplicarTamanhoLogo.
const QString kSenha = QStringLiteral("mailsenha");
const QString kLargura = QStringLiteral("larguralogo");
const QString kAltura = QStringLiteral("alturalogo");

// Width of `mailsenha`; longer typed passwords would not fit it once protected.
constexpr int kColunaSenha = 255;
// Passed to prepararCampoSenha for the password control, apart from kColunaSenha, which limits the
// protected text.
constexpr int kMaxSenhaEmail = 64;

// The mail password as `parametros` keeps it.
QString protegerSenha(const QString &digitada, QString *erro)
{
    QString motivo;
    // An empty result is how protect reports failure; motivo then holds its reason, which is
    // appended to the message.
    const QString protegida = protectedsecret::protect(digitada, &motivo);
    if (protegida.isEmpty()) {
        *erro = QStringLiteral("A senha do e-mail não pôde ser guardada: ") + motivo;
        return {};
    }
    // The width check comes after protection because the protected text, not the typed one, is
    // what goes into the column; an empty return with *erro set refuses the value.
    if (protegida.size() > kColunaSenha) {
        *erro = QStringLiteral("A senha do e-mail é longa demais para ser guardada.");
        return {};
    }
    return protegida;
}

// Values of a row started on an empty table: the required columns filled as
// the creation script fills them, so that the row can be saved at once.
const QList<std::pair<QString, QVariant>> &valoresIniciais()
{
    // Function-local static, built on the first call and reused; abrirLinha applies it in this
    // order, and only to a row it started on an empty table.
    static const QList<std::pair<QString, QVariant>> valores = {
        {QStringLiteral("sindicato"), kNomeEntidadeProvisorio},
        {QStringLiteral("tipoentidade"), QStringLiteral("Sindicato")},
        {QStringLiteral("seqboleto"), 0},
        {QStringLiteral("mailporta"), 587},
        {QStringLiteral("validadecarteira"), 720},
    };
    return valores;
}

// Wraps conteudo in a titled box with a one-column layout; setParent moves conteudo under the box,
// so it is deleted with the box.
QGroupBox *grupo(const QString &titulo, QWidget *conteudo, QWidget *parent)
{
    auto *caixa = new QGroupBox(titulo, parent);
    auto *dentro = new QVBoxLayout(caixa);
    dentro->setContentsMargins(10, 8, 10, 10);
    conteudo->setParent(caixa);
    dentro->addWidget(conteudo);
    return caixa;
}

} // namespace

TForm26::TForm26(TDM *dm, QWidget *parent) : QDialog(parent), m_parametros(dm->tblparametros)
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Parâmetros do Sistema"));
    Dataset *p = m_parametros;

    const QList<std::pair<QString, QString>> tipos = {{QStringLiteral("Associação"), {}},
                                                      {QStringLiteral("Colônia"), {}},
                                                      {QStringLiteral("Sindicato"), {}}};
    // Each list below becomes one kit::Formulario over the same dataset p, so all groups edit the
    // same row.
    const QList<Campo> basicos = {
        {.rotulo = QStringLiteral("Nome da entidade"), .coluna = QStringLiteral("sindicato")},
        {.rotulo = QStringLiteral("Tipo de entidade"),
         .coluna = QStringLiteral("tipoentidade"),
         .controle = Controle::Combo,
         .largura = 16,
         .opcoes = tipos},
        {.rotulo = QStringLiteral("Nome Fantasia"),
         .coluna = QStringLiteral("fantasia"),
         .novaLinha = true},
        {.rotulo = QStringLiteral("Telefone"), .coluna = QStringLiteral("telefone")},
        {.rotulo = QStringLiteral("Endereço"),
         .coluna = QStringLiteral("endereco"),
         .novaLinha = true},
        {.rotulo = QStringLiteral("Número"), .coluna = QStringLiteral("numero")},
        {.rotulo = QStringLiteral("Complemento"), .coluna = QStringLiteral("complemento")},
        {.rotulo = QStringLiteral("Bairro"), .coluna = QStringLiteral("bairro"), .novaLinha = true},
        {.rotulo = QStringLiteral("Cidade"),
         .coluna = QStringLiteral("cidade"),
         .controle = Controle::Lista,
         .lista = dm->tblcidade,
         .colunaLista = QStringLiteral("cidade"),
         .tela = QStringLiteral("TForm13")},
        {.rotulo = QStringLiteral("UF"),
         .coluna = QStringLiteral("uf"),
         .controle = Controle::Lista,
         .largura = 16,
         .lista = dm->tbluf,
         .colunaLista = QStringLiteral("descricao")},
        {.rotulo = QStringLiteral("CEP"), .coluna = QStringLiteral("cep")},
        {.rotulo = QStringLiteral("Cartório registro sindicato"),
         .coluna = QStringLiteral("cartorio"),
         .novaLinha = true},
        {.rotulo = QStringLiteral("CNPJ nº"), .coluna = QStringLiteral("cnpj")},
        {.rotulo = QStringLiteral("Livro"), .coluna = QStringLiteral("livro"), .novaLinha = true},
        {.rotulo = QStringLiteral("Folha"), .coluna = QStringLiteral("folha")},
        {.rotulo = QStringLiteral("Termo"), .coluna = QStringLiteral("termo")},
        {.rotulo = QStringLiteral("Data registro"),
         .coluna = QStringLiteral("dataata"),
         .controle = Controle::Data},
    };
    // The logo entry must stay Controle::Foto, because the constructor fetches its control back as
    // kit::CaixaFoto by the column "logo".
    const QList<Campo> logo = {
        {.rotulo = QStringLiteral("Largura da logo"), .coluna = kLargura},
        {.rotulo = QStringLiteral("Altura da logo"), .coluna = kAltura},
        {.rotulo = QString(),
         .coluna = QStringLiteral("logo"),
         .controle = Controle::Foto,
         .novaLinha = true,
         .ntabela = 26,
         .pergunta = QStringLiteral("Deseja realmente excluir a logo ?")},
    };
    const QList<Campo> presidente = {
        {.rotulo = QStringLiteral("Estado Civil"),
         .coluna = QStringLiteral("estcivilpres"),
         .controle = Controle::Lista,
         .largura = 18,
         .lista = dm->tblestadocivil,
         .colunaLista = QStringLiteral("estadocivil")},
        {.rotulo = QStringLiteral("Presidente"), .coluna = QStringLiteral("presidente")},
        {.rotulo = QStringLiteral("Endereço"),
         .coluna = QStringLiteral("enderpresid"),
         .novaLinha = true},
        {.rotulo = QStringLiteral("Bairro"),
         .coluna = QStringLiteral("bairropres"),
         .novaLinha = true},
        {.rotulo = QStringLiteral("Cidade"),
         .coluna = QStringLiteral("cidadepres"),
         .controle = Controle::Lista,
         .lista = dm->tblcidade,
         .colunaLista = QStringLiteral("cidade"),
         .tela = QStringLiteral("TForm13")},
        {.rotulo = QStringLiteral("CPF"), .coluna = QStringLiteral("cpfpres"), .novaLinha = true},
        {.rotulo = QStringLiteral("RG"), .coluna = QStringLiteral("rgpres")},
        {.rotulo = QStringLiteral("Expedidor"), .coluna = QStringLiteral("exprgpres")},
        {.rotulo = QStringLiteral("Início do Mandato"),
         .coluna = QStringLiteral("iniciomandato"),
         .controle = Controle::Data,
         .novaLinha = true},
        {.rotulo = QStringLiteral("Fim do Mandato"),
         .coluna = QStringLiteral("fimmandato"),
         .controle = Controle::Data},
    };
    // The password entry must stay Controle::Senha, because its control is fetched back as DBSenha
    // through kSenha; protegerSenha is its cifra, turning typed text into what the column keeps.
    const QList<Campo> email = {
        {.rotulo = QStringLiteral("Nome do administrador"), .coluna = QStringLiteral("mailnome")},
        {.rotulo = QStringLiteral("E-mail do administrador"),
         .coluna = QStringLiteral("mailadmin"),
         .novaLinha = true},
        {.rotulo = QStringLiteral("Host"), .coluna = QStringLiteral("mailhost"), .novaLinha = true},
        {.rotulo = QStringLiteral("Porta"), .coluna = QStringLiteral("mailporta")},
        {.rotulo = QStringLiteral("Usuário"),
         .coluna = QStringLiteral("mailuser"),
         .largura = 32,
         .novaLinha = true},
        {.rotulo = QStringLiteral("Senha"),
         .coluna = kSenha,
         .controle = Controle::Senha,
         .largura = 16,
         .cifra = protegerSenha},
    };
    const QList<Campo> sequencial = {
        {.rotulo = QStringLiteral("Nosso número (boleto)"),
         .coluna = QStringLiteral("seqboleto"),
         .largura = 12},
    };
    // The label is empty because the group box title around it names the field.
    const QList<Campo> validade = {
        {.rotulo = QString(),
         .coluna = QStringLiteral("validadecarteira"),
         .sufixo = QStringLiteral("dias")},
    };

    // Built in the order Enter goes through the fields.
    auto formulario = [&](const QList<Campo> &campos) {
        auto *f = new kit::Formulario(p, campos, this);
        // m_formularios keeps every form in creation order, which is the order controle and gravar
        // search them by column.
        m_formularios << f;
        return f;
    };
    kit::Formulario *fBasicos = formulario(basicos);
    kit::Formulario *fLogo = formulario(logo);
    kit::Formulario *fPresidente = formulario(presidente);
    kit::Formulario *fEmail = formulario(email);
    kit::Formulario *fSequencial = formulario(sequencial);
    // The style combo is created between fSequencial and fValidade so that, by the creation order
    // above, Enter reaches it between those two forms.
    m_estilos = new QComboBox(this);
    m_estilos->addItems(StyleManager::styleNames());
    m_estilos->setCurrentText(StyleManager::current());
    m_estilos->setMaxVisibleItems(16);
    kit::Formulario *fValidade = formulario(validade);
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    // With autoDefault off, Enter does not press Fecha and is left to instalarEnterComoTab.
    m_fecha->setAutoDefault(false);

    m_logo = fLogo->controle<kit::CaixaFoto>(QStringLiteral("logo"));
    m_logo->botaoCamera()->setToolTip(QStringLiteral("Capturar logo"));
    m_logo->botaoExcluir()->setToolTip(QStringLiteral("Excluir logo"));
    // The box calls this before capturing; the error text is discarded.
    m_logo->setGravar([this] {
        QString erro;
        gravar(&erro); // the capture goes on whatever the save did
    });
    // The save before a capture may have posted the row and ended editing, so abrirLinha puts it
    // back in editing; it returns at once when the row is still in Edit or Insert.
    connect(m_logo, &kit::CaixaFoto::capturada, this, &TForm26::abrirLinha);
    m_senha = fEmail->controle<DBSenha>(kSenha);
    prepararCampoSenha(m_senha, kMaxSenhaEmail);

    // The union's data, with the logo box at its right.
    auto *dados = new QWidget(this);
    auto *lado = new QHBoxLayout(dados);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->setSpacing(24);
    lado->addWidget(fBasicos, 0, Qt::AlignTop);
    // Stretch 0 for the basic fields and 1 for the logo side, so extra width goes to the logo.
    lado->addWidget(fLogo, 1, Qt::AlignTop);

    auto *conteudo = new QWidget(this);
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->addWidget(grupo(QStringLiteral("DADOS BÁSICOS"), dados, conteudo));
    // meio and baixo have no parent when created; addLayout places them under coluna.
    auto *meio = new QHBoxLayout;
    meio->addWidget(grupo(QStringLiteral("DADOS DO PRESIDENTE"), fPresidente, conteudo));
    meio->addWidget(grupo(QStringLiteral("DADOS ENVIO E-MAIL"), fEmail, conteudo));
    coluna->addLayout(meio);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(grupo(QStringLiteral("SEQUENCIAL"), fSequencial, conteudo));
    baixo->addWidget(grupo(QStringLiteral("ESTILOS"), m_estilos, conteudo));
    baixo->addWidget(grupo(QStringLiteral("VALIDADE CARTEIRA"), fValidade, conteudo));
    // This stretch keeps the three small groups to the left; the one on coluna below keeps all
    // groups at the top.
    baixo->addStretch();
    coluna->addLayout(baixo);
    coluna->addStretch();

    // Whatever logo size is typed, the fields stay within reach.
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidget(conteudo);
    // Resizable so conteudo fills the viewport, with scroll bars only once its size hint is
    // larger.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);

    auto *tela = new QVBoxLayout(this);
    tela->addWidget(kit::banner(QStringLiteral("Parâmetros do Sistema"), this));
    tela->addWidget(rolagem, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_fecha);
    tela->addLayout(rodape);

    // Must be set before crescer, which reads its sizeHint.
    m_conteudo = conteudo;
    crescer();

    connect(m_estilos, &QComboBox::currentTextChanged, this,
            [](const QString &nome) { StyleManager::apply(nome); });
    // Any value change of the two logo size columns, including the ones showEvent sets, resizes
    // the logo and notifies the header.
    connect(p, &Dataset::valueChanged, this, [this](const QString &coluna) {
        if (coluna == kLargura || coluna == kAltura)
            aplicarTamanhoLogo();
    });
    // close() goes through QDialog's reject to done, where the save happens; if done returns
    // without closing, the dialog stays open.
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    instalarEnterComoTab(this);
}

// Returns the control from the first form, in creation order, that has the column; a column no
// form shows ends the program through qFatal, so callers must pass a column listed in some Campo
// list.
QWidget *TForm26::controle(const QString &coluna) const
{
    for (kit::Formulario *f : m_formularios)
        if (f->tem(coluna))
            return f->controle(coluna);
    qFatal("TForm26 has no control for column '%s'", qPrintable(coluna));
}

void TForm26::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_aberta limits the row setup to the first show; later shows keep the row as it was.
    if (m_aberta)
        return;
    m_aberta = true;
    m_parametros->first(); // a change left pending elsewhere is saved first
    abrirLinha();
    // The sizes as stored, an empty one as 0, for this box and the header alike.
    for (const QString &c : {kLargura, kAltura})
        if (m_parametros->isNull(c))
            m_parametros->setValue(c, 0);
    // Called here too because the size handler fires only for the columns just set; with both
    // sizes already stored, nothing else would size the logo on opening.
    aplicarTamanhoLogo();
}

void TForm26::abrirLinha()
{
    Dataset *p = m_parametros;
    // A row already in Edit or Insert is left alone, so typed changes stay.
    if (p->state() == Dataset::State::Edit || p->state() == Dataset::State::Insert)
        return;
    // Read before edit(), so the defaults go only into a row started here and never over a stored
    // one.
    const bool nova = p->isEmpty();
    p->edit(); // on an empty table this starts the row
    if (nova)
        for (const auto &[coluna, valor] : valoresIniciais())
            p->setValue(coluna, valor);
}

void TForm26::aplicarTamanhoLogo()
{
    // A null or non-numeric value reads as 0 through toInt, giving the image a zero width or
    // height.
    const int largura = m_parametros->value(kLargura).toInt();
    const int altura = m_parametros->value(kAltura).toInt();
    m_logo->imagem()->setFixedSize(largura, altura);
    // Once the layouts above the box have taken the new size.
    QTimer::singleShot(0, this, &TForm26::crescer);
    emit tamanhoLogoMudou(largura, altura);
}

void TForm26::crescer()
{
    // Room for the fields and the banner and "Fecha" around them.
    const QSize margens(40, 100);
    // Only grows: expandedTo keeps the current size where it is larger, then the screen caps it.
    // Example: window 800x600, content hint 900x500 plus the 40x100 margins gives 940x600; an
    // available screen of 1366x728 leaves it at 940x600.
    QSize tamanho = size().expandedTo(m_conteudo->sizeHint() + margens);
    if (const QScreen *s = screen())
        tamanho = tamanho.boundedTo(s->availableGeometry().size());
    // An unchanged size is not resized again.
    if (tamanho != size())
        resize(tamanho);
}

bool TForm26::gravar(QString *erro)
{
    Dataset *p = m_parametros;
    // Cleared first, so the early returns for the focused editor and the password leave it empty,
    // which done shows as a bare full stop.
    erro->clear();
    // The control with focus may still hold text not yet written to the dataset; committing it
    // first lets the checks below see it.
    if (DataLink *digitando = DataLink::focused(p); digitando && !digitando->commit())
        return false;
    // The password control is committed on its own, even when another control has the focus.
    if (!m_senha->commit())
        return false;
    // A row not in Edit or Insert has nothing to save, which counts as success.
    if (p->state() != Dataset::State::Edit && p->state() != Dataset::State::Insert)
        return true;
    // A password still stored as typed by hand is protected with this save.
    const QString guardada = p->value(kSenha).toString();
    // Only a non-empty value that isProtected rejects is protected here; if protection fails or
    // its result exceeds kColunaSenha, the value stays as it is and the save goes on.
    if (!guardada.isEmpty() && !protectedsecret::isProtected(guardada)) {
        const QString protegida = protectedsecret::protect(guardada);
        if (!protegida.isEmpty() && protegida.size() <= kColunaSenha)
            p->setValue(kSenha, protegida);
    }
    // Required columns are checked here so the message can name the field by its on-screen label;
    // id, computed and non-null columns are skipped.
    for (const FieldDef &f : p->fields()) {
        if (!f.required || f.computed || f.name == u"id" || !p->isNull(f.name))
            continue;
        // The raw column name is used when no form has a label for it; otherwise the last form
        // with a label wins.
        QString legenda = f.name;
        for (kit::Formulario *x : m_formularios)
            if (x->tem(f.name) && x->rotulo(f.name))
                legenda = x->rotulo(f.name)->text();
        *erro = QStringLiteral("o campo \"%1\" não pode ficar vazio.").arg(legenda);
        // controle ends the program on a column no form shows, so every required column of
        // parametros must appear in some Campo list.
        controle(f.name)->setFocus();
        return false;
    }
    // On failure, the dataset's lastError text goes back as erro.
    if (!p->post()) {
        *erro = p->lastError();
        return false;
    }
    return true;
}

void TForm26::done(int resultado)
{
    QString erro;
    // accept, reject and close all reach done, so closing always tries to save first.
    if (!gravar(&erro)) {
        // Example: an empty erro gives "...gravados." before the question; a filled one gives
        // "...gravados:" and the reason on its own line.
        const QString motivo = erro.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\r") + erro;
        if (!Mensagens::confirmar(QStringLiteral("Os parâmetros não foram gravados") + motivo +
                                  QStringLiteral("\rDeseja fechar sem gravar?")))
            return;
        // Agreeing discards the unsaved edits before the dialog closes.
        m_parametros->cancel();
    }
    QDialog::done(resultado);
}

} // namespace navelo
