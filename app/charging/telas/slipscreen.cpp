/*
 * Builds and runs the bank-slip dialog. One tab page holds the slip, its payer and its
 * beneficiary; the other holds the bank portfolio, CNAB and web service settings. Line edits are
 * kept by name through novoCampo and buttons by caption, so other methods reach them with
 * campo(name) and m_botoes with the exact text. abrir fills the form from the session and the
 * database. escolherBanco loads a bank's portfolio data and PIX keys. gerarBoleto checks the
 * fields and appends one TituloFicha per instalment to m_lote, which the PDF, print, e-mail and
 * remittance actions read. abrir and zerarLista empty that batch.
 */
#include "slipscreen.h"

#include "apppaths.h"
#include "consulta.h"
#include "datamodule.h"
#include "deployment.h"
#include "desenho.h"
#include "emissao.h"
#include "entercomotab.h"
#include "formkit.h"
#include "inifile.h"
#include "kiticons.h"
#include "listas.h"
#include "mensagens.h"
#include "pix.h"
#include "pixkeyscreen.h"
#include "previa.h"
#include "sessao.h"
#include "telas.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace navelo {

namespace {

// Every date field is written and read in this day/month/year form. lerData gives an invalid QDate
// for text in any other shape, and callers check isValid.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Keeps only digit characters, e.g. "ab-12.3" gives "123". Used for the CPF/CNPJ, the CEP and PDF
// file names.
QString digitos(const QString &s)
{
    QString d;
    for (const QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

QDate lerData(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), kFormatoData);
}

// An amount as the office types it ("1.234,56") or as a plain number ("1234.56").
std::optional<Centavos> lerValor(const QString &texto)
{
    // Brazilian syntax is tried first, so "1.234,56" reads as 1234 reais and 56 centavos. Only
    // when that fails is the plain form "1234.56" tried. An empty or unreadable text gives
    // nullopt.
    if (auto v = money::parseAmount(texto.trimmed(), money::Syntax::Brazilian))
        return v;
    return money::parseAmount(texto.trimmed(), money::Syntax::Plain);
}

Centavos valorOuZero(const QLineEdit *e)
{
    // A blank or unreadable optional amount (discount, rebate, interest) counts as zero and does
    // not stop the slip.
    return lerValor(e->text()).value_or(Centavos(0));
}

QString mapear(const QString &codigo,
               std::initializer_list<std::pair<const char *, const char *>> m)
{
    // A code not in the table, including the empty text of a null column, gives an empty string,
    // so the field shows blank.
    for (const auto &[de, para] : m)
        if (codigo == QLatin1String(de))
            return QString::fromUtf8(para);
    return {};
}

// Encrypts a written PDF in place with qpdf (AES-256), the password opening it. The password
// travels in an arguments file readable only by this user, never on the command line; the
// unprotected file is removed when protection fails.
bool protegerPdf(const QString &arquivo, const QString &senha, QString *erro)
{
    // qpdf writes to this side file first; the original is replaced only after qpdf succeeded.
    const QString protegido = arquivo + QStringLiteral(".protegido");
    // Every failure removes both the original and the partial output, so no unprotected slip is
    // left behind, and reports why in *erro.
    auto falhar = [&](const QString &motivo) {
        QFile::remove(arquivo);
        QFile::remove(protegido);
        *erro = QStringLiteral("Não foi possível proteger %1 com senha: %2").arg(arquivo, motivo);
        return false;
    };
    // The arguments file is deleted when argumentos goes out of scope, after qpdf has finished
    // with it.
    QTemporaryFile argumentos;
    if (!argumentos.open())
        return falhar(argumentos.errorString());
    // One argument per line: senha is given as both user and owner password, 256 is the key
    // length, and after -- come the input and output files.
    const QStringList linhas = {
        QStringLiteral("--encrypt"), senha,   senha,    QStringLiteral("256"),
        QStringLiteral("--"),        arquivo, protegido};
    // flush makes the text reach the file before qpdf opens it by name.
    argumentos.write(linhas.join(u'\n').toUtf8() + '\n');
    argumentos.flush();
    QProcess qpdf;
    // The @file argument makes qpdf read its arguments from that file.
    qpdf.start(QStringLiteral("qpdf"), {u'@' + argumentos.fileName()});
    if (!qpdf.waitForStarted())
        return falhar(QStringLiteral("o programa qpdf não está instalado."));
    // qpdf exits 3 for warnings, with the file written.
    if (!qpdf.waitForFinished(60000) || qpdf.exitStatus() != QProcess::NormalExit ||
        (qpdf.exitCode() != 0 && qpdf.exitCode() != 3))
        return falhar(QString::fromLocal8Bit(qpdf.readAllStandardError()).trimmed());
    // The original is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(arquivo);
    if (!QFile::rename(protegido, arquivo))
        return falhar(QStringLiteral("o arquivo não pôde ser substituído."));
    return true;
}

QGroupBox *caixa(const QString &titulo, QWidget *pai)
{
    return new QGroupBox(titulo, pai);
}

QToolButton *botaoAdicionar(const QString &dica, QWidget *pai)
{
    // No focus, so Tab moves between fields and skips these add buttons.
    auto *b = new QToolButton(pai);
    b->setIcon(kit::addIcon());
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A control and the button beside it, as one cell.
QWidget *comBotao(QWidget *controle, QToolButton *botao, QWidget *pai)
{
    auto *w = new QWidget(pai);
    // Focus given to the cell goes to the control, so setFocus and Tab land on the control and not
    // on its container.
    w->setFocusProxy(controle);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(controle, 1);
    l->addWidget(botao);
    return w;
}

// A page taller than the screen (a 768-line laptop) scrolls instead of
// squeezing its fields below their height.
QScrollArea *rolavel(QWidget *pagina)
{
    auto *rolagem = new QScrollArea;
    rolagem->setWidget(pagina);
    // Resizable, so the page widens with the window and scrolls only in height.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    return rolagem;
}

} // namespace

QLineEdit *TForm29::novoCampo(const QString &nome, const QString &texto, bool leitura)
{
    // Every field is owned by the dialog whatever layout later holds it.
    auto *e = new QLineEdit(texto, this);
    e->setObjectName(nome);
    e->setReadOnly(leitura);
    if (leitura) {
        // Shown like the kit's read-only fields: the window's colour, out of the Tab order.
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
    // The name is the key other methods use in campo(), so the names here, the captions in the
    // calls and the lookups must match exactly.
    m_campos.insert(nome, e);
    return e;
}

TForm29::TForm29(TDM &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_paginas(new QTabWidget(this)),
      m_socio(new QRadioButton(QStringLiteral("Sócio"), this)),
      m_fornecedor(new QRadioButton(QStringLiteral("Fornecedor ou não sócios"), this)),
      m_banco(new QComboBox(this)), m_tipoCobranca(new QComboBox(this)), m_pix(new QComboBox(this)),
      m_layout(new QComboBox(this)), m_aceite(new QComboBox(this)),
      m_tipoDocumento(new QComboBox(this)), m_versaoCnab(new QComboBox(this)),
      m_sslLib(new QComboBox(this)), m_mensagem(new QPlainTextEdit(this)),
      m_pasta(ObterDiretorioDoExecutavel())
{
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("Emissão de boleto bancário"));
    resize(1000, 700);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("Emissão de boleto bancário"), this));
    coluna->addWidget(m_paginas, 1);

    // Each button is stored under its caption, and the connections at the end of the constructor
    // look it up with m_botoes.value, so a caption changed here must also change there. Passing
    // pronto as false disables the button with a hint; no call here does.
    auto botao = [this](const QString &legenda, bool pronto = true) {
        auto *b = new QPushButton(legenda, this);
        b->setAutoDefault(false);
        if (!pronto) {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("Disponível em breve"));
        }
        m_botoes.insert(legenda, b);
        return b;
    };
    // A box of captioned fields, `porLinha` to a line.
    auto grade = [this](QGroupBox *g, const QList<std::pair<QString, QWidget *>> &celulas,
                        int porLinha) {
        auto *l = new QGridLayout(g);
        l->setHorizontalSpacing(8);
        l->setVerticalSpacing(4);
        // Cell i goes to row i / porLinha, column i % porLinha. With 3 per line, the tenth payer
        // cell (UF) lands on row 3, column 0.
        for (int i = 0; i < celulas.size(); ++i)
            l->addLayout(kit::comRotulo(celulas[i].first, celulas[i].second, this), i / porLinha,
                         i % porLinha);
        return l;
    };

    // Page "Ficha de Pagamento".
    auto *ficha = new QWidget(this);
    auto *fichaLayout = new QGridLayout(ficha);
    auto *pessoas = new QTabWidget(ficha);

    auto *pagador = new QWidget(pessoas);
    auto *pagadorLayout = new QVBoxLayout(pagador);
    auto *tipo = caixa(QStringLiteral("Tipo de Pagador"), pagador);
    auto *tipoLayout = new QHBoxLayout(tipo);
    auto *buscar = botaoAdicionar(QStringLiteral("Buscar o pagador"), tipo);
    buscar->setObjectName(QStringLiteral("buscarPagador"));
    tipoLayout->addWidget(m_socio);
    tipoLayout->addWidget(m_fornecedor);
    tipoLayout->addWidget(buscar);
    tipoLayout->addStretch();
    m_socio->setChecked(true);
    pagadorLayout->addWidget(tipo);
    auto *dadosPagador = new QWidget(pagador);
    QLineEdit *uf = novoCampo(QStringLiteral("Pagador/UF"));
    // Two characters at most.
    uf->setMaxLength(2);
    // Upper-cases typed text and puts the cursor back where it was. setText does not emit
    // textEdited, so this handler does not call itself again.
    connect(uf, &QLineEdit::textEdited, uf, [uf](const QString &t) {
        const int cursor = uf->cursorPosition();
        uf->setText(t.toUpper());
        uf->setCursorPosition(cursor);
    });
    auto *gPagador = new QGroupBox(dadosPagador);
    gPagador->setFlat(true);
    grade(gPagador,
          {{QStringLiteral("Nome"), novoCampo(QStringLiteral("Pagador/Nome"))},
           {QStringLiteral("CPF / CNPJ"), novoCampo(QStringLiteral("Pagador/CPF / CNPJ"))},
           {QStringLiteral("E-Mail"), novoCampo(QStringLiteral("Pagador/E-Mail"))},
           {QStringLiteral("Endereço"), novoCampo(QStringLiteral("Pagador/Endereço"))},
           {QStringLiteral("Número"), novoCampo(QStringLiteral("Pagador/Número"))},
           {QStringLiteral("Complemento"), novoCampo(QStringLiteral("Pagador/Complemento"))},
           {QStringLiteral("Bairro"), novoCampo(QStringLiteral("Pagador/Bairro"))},
           {QStringLiteral("Cidade"), novoCampo(QStringLiteral("Pagador/Cidade"))},
           {QStringLiteral("CEP"), novoCampo(QStringLiteral("Pagador/CEP"))},
           {QStringLiteral("UF"), uf}},
          3);
    pagadorLayout->addWidget(gPagador);
    pagadorLayout->addStretch();
    pessoas->addTab(pagador, QStringLiteral("Pagador"));

    auto *beneficiario = new QGroupBox(pessoas);
    beneficiario->setFlat(true);
    QList<std::pair<QString, QWidget *>> celulasBenef;
    // These captions become the names "Beneficiário/<caption>", all read-only. carregarRecebedor
    // and escolherBanco fill them by those names, and loteParaImpressao reads them back.
    for (const char *c : {"Nome", "CNPJ", "Fantasia", "Endereço", "Número", "Complemento", "Bairro",
                          "Cidade", "CEP", "UF", "Telefone", "Agencia", "Agencia DV", "Conta",
                          "Conta DV", "AgenciaContaDV"}) {
        const QString rotulo = QString::fromUtf8(c);
        celulasBenef.append(
            {rotulo, novoCampo(QStringLiteral("Beneficiário/") + rotulo, QString(), true)});
    }
    grade(beneficiario, celulasBenef, 4);
    pessoas->addTab(beneficiario, QStringLiteral("Beneficiário"));
    fichaLayout->addWidget(pessoas, 0, 0, 2, 1);

    auto *acrescimos = caixa(QStringLiteral("Acréscimos\\Descontos"), ficha);
    // The interest value and the fine percentage start at 5, the discount and the rebate at 0.
    // tituloDaTela reads each one again when a slip is built.
    grade(acrescimos,
          {{QStringLiteral("ValorMora\\Juros"), novoCampo(QStringLiteral("ValorMora\\Juros"), "5")},
           {QStringLiteral("Valor Desconto"), novoCampo(QStringLiteral("Valor Desconto"), "0")},
           {QStringLiteral("Valor Abatimento"), novoCampo(QStringLiteral("Valor Abatimento"), "0")},
           {QStringLiteral("% Multa"), novoCampo(QStringLiteral("% Multa"), "5")},
           {QStringLiteral("Data Multa_Juros"), novoCampo(QStringLiteral("Data Multa_Juros"))},
           {QStringLiteral("Data Desconto"), novoCampo(QStringLiteral("Data Desconto"))},
           {QStringLiteral("Data Abatimento"), novoCampo(QStringLiteral("Data Abatimento"))},
           {QStringLiteral("Data Protesto"), novoCampo(QStringLiteral("Data Protesto"))}},
          4);
    fichaLayout->addWidget(acrescimos, 0, 1);

    auto *mensagens = caixa(QStringLiteral("Mensagens \\ Instruções"), ficha);
    auto *mLayout = new QGridLayout(mensagens);
    m_mensagem->setObjectName(QStringLiteral("mensagem"));
    m_mensagem->setFixedHeight(60);
    mLayout->addWidget(m_mensagem, 0, 0, 1, 2);
    mLayout->addLayout(kit::comRotulo(QStringLiteral("Instrução 1"),
                                      novoCampo(QStringLiteral("Instrução 1")), this),
                       1, 0);
    mLayout->addLayout(kit::comRotulo(QStringLiteral("Instrução 2"),
                                      novoCampo(QStringLiteral("Instrução 2")), this),
                       1, 1);
    mLayout->addWidget(new QLabel(QStringLiteral("* Informar o Código do Instrução"), mensagens), 2,
                       0, 1, 2);
    fichaLayout->addWidget(mensagens, 1, 1);

    auto *duplicata = caixa(QStringLiteral("Informações Sobre a Duplicata "), ficha);
    // Starts with the value carregarRecebedor reads from the parameters' seqboleto. gerarBoleto
    // overwrites it with each number it reserves.
    QLineEdit *nosso = novoCampo(QStringLiteral("Nosso Número"));
    nosso->setToolTip(QStringLiteral("Se Nosso Número vazio ou 0 (zero) número será gerado."));
    // Número Documento starts at 0000000001. gerarBoleto adds one before each slip, so the first
    // slip gets 2, written without leading zeros.
    grade(duplicata,
          {{QStringLiteral("Nosso Número"), nosso},
           {QStringLiteral("Número Documento"),
            novoCampo(QStringLiteral("Número Documento"), QStringLiteral("0000000001"))},
           {QStringLiteral("Valor"), novoCampo(QStringLiteral("Valor"))},
           {QStringLiteral("Data Emissão"), novoCampo(QStringLiteral("Data Emissão"))},
           {QStringLiteral("Vencimento"), novoCampo(QStringLiteral("Vencimento"))}},
          5);
    campo(QStringLiteral("Valor"))->setAlignment(Qt::AlignRight);
    fichaLayout->addWidget(duplicata, 2, 0, 1, 2);

    auto *fichaBancaria = caixa(QStringLiteral("Ficha Bancária"), ficha);
    auto *fbLayout = new QHBoxLayout(fichaBancaria);
    fbLayout->addWidget(botao(QStringLiteral("Zerar Lista de Boletos")));
    fbLayout->addWidget(botao(QStringLiteral("Gera Boleto")));
    auto *nota =
        new QLabel(QStringLiteral("CLIQUE EM ZERAR LISTA DE \nBOLETOS PARA GERAR UM \nNOVO "
                                  "LOTE. "),
                   fichaBancaria);
    fbLayout->addWidget(nota);
    fichaLayout->addWidget(fichaBancaria, 3, 0);

    auto *impressao = caixa(QStringLiteral("Impressão / Email "), ficha);
    auto *impLayout = new QHBoxLayout(impressao);
    impLayout->addWidget(botao(QStringLiteral("Gerar PDF")));
    impLayout->addWidget(botao(QStringLiteral("Gerar PDF Individual")));
    impLayout->addWidget(botao(QStringLiteral("Enviar Email")));
    impLayout->addWidget(botao(QStringLiteral("Imprimir")));
    fichaLayout->addWidget(impressao, 3, 1);
    // The empty row below the boxes takes the extra height, so the boxes stay at their natural
    // size at the top.
    fichaLayout->setRowStretch(4, 1);
    m_paginas->addTab(rolavel(ficha), QStringLiteral("Ficha de Pagamento"));

    // Page "Conf. Carteira".
    auto *conf = new QWidget(this);
    auto *confLayout = new QGridLayout(conf);
    auto *cobranca = caixa(QStringLiteral("Informações Sobre a Cobrança"), conf);
    m_banco->setObjectName(QStringLiteral("banco"));
    // Banks come from dm.tblbanco. Index -1 leaves none chosen, so a bank must be picked, which
    // sets m_bancoId, before a slip or a remittance can be made.
    m_banco->setModel(ListaReferencia::de(dm.tblbanco, QStringLiteral("banco")));
    m_banco->setCurrentIndex(-1);
    m_banco->setMinimumContentsLength(30);
    m_banco->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto *addBanco = botaoAdicionar(QStringLiteral("Cadastrar banco"), cobranca);
    // The add buttons are enabled only when the register screen they open is known to Telas.
    addBanco->setEnabled(Telas::existe(QStringLiteral("TForm22")));
    m_tipoCobranca->setModel(
        ListaReferencia::de(dm.tbltipocobranca, QStringLiteral("tipocobranca")));
    m_tipoCobranca->setCurrentIndex(-1);
    auto *addPix = botaoAdicionar(QStringLiteral("Cadastrar chave PIX"), cobranca);
    addPix->setEnabled(Telas::existe(QStringLiteral("TForm27")));
    m_aceite->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // Shows "Sim" without it being chosen: only a choice from the list grants acceptance.
    m_aceite->setEditable(true);
    m_aceite->lineEdit()->setReadOnly(true);
    // currentIndex stays -1 while the text shows "Sim", and tituloDaTela reads aceite as
    // currentIndex() == 0, so the slip carries no acceptance until "Sim" is picked from the list.
    m_aceite->setCurrentIndex(-1);
    m_aceite->setEditText(QStringLiteral("Sim"));
    m_tipoDocumento->addItems({QStringLiteral("Tradicional"), QStringLiteral("Escritural")});
    // The key chosen, whole, when the field is too narrow to show it.
    connect(m_pix, &QComboBox::currentTextChanged, m_pix, &QWidget::setToolTip);
    // The layout list's row index is used directly as a LayoutBoleto value in abrir, tituloDaTela
    // and loteParaImpressao, so the names must come in the enum's order.
    m_layout->addItems(cobranca::nomesLayoutBoleto());
    m_layout->setObjectName(QStringLiteral("layout"));
    // The 17 cells at 4 per line fill rows 0 to 4. The returned grid then takes the payment-place
    // field on row 5 across all four columns.
    grade(cobranca,
          {{QStringLiteral("Banco"), comBotao(m_banco, addBanco, cobranca)},
           {QStringLiteral("Tipo Distribuição"),
            novoCampo(QStringLiteral("Tipo Distribuição"), {}, true)},
           {QStringLiteral("Carac. Titulo"), novoCampo(QStringLiteral("Carac. Titulo"), {}, true)},
           {QStringLiteral("Responsável Emissão"),
            novoCampo(QStringLiteral("Responsável Emissão"), {}, true)},
           {QStringLiteral("Tipo da Carteira"),
            novoCampo(QStringLiteral("Tipo da Carteira"), {}, true)},
           {QStringLiteral("Carteira"),
            novoCampo(QStringLiteral("Carteira"), QStringLiteral("09"), true)},
           {QStringLiteral("Convenio"), novoCampo(QStringLiteral("Convenio"), {}, true)},
           {QStringLiteral("Modalidade"), novoCampo(QStringLiteral("Modalidade"), {}, true)},
           {QStringLiteral("Operação"), novoCampo(QStringLiteral("Operação"), {}, true)},
           {QStringLiteral("Cód. Cedente"), novoCampo(QStringLiteral("Cód. Cedente"), {}, true)},
           {QStringLiteral("Espécie Docto"),
            novoCampo(QStringLiteral("Espécie Docto"), QStringLiteral("DM"))},
           {QStringLiteral("Espécie Moeda"),
            novoCampo(QStringLiteral("Espécie Moeda"), QStringLiteral("R$"), true)},
           {QStringLiteral("Aceite"), m_aceite},
           {QStringLiteral("Tipo de Documento"), m_tipoDocumento},
           {QStringLiteral("Tipo cobrança"), m_tipoCobranca},
           {QStringLiteral("PIX  (caso lay out com PIX)"), comBotao(m_pix, addPix, cobranca)},
           {QStringLiteral("Lay Out "), m_layout}},
          4)
        ->addLayout(
            kit::comRotulo(
                QStringLiteral("Mensagem para Local de Pagamento"),
                novoCampo(QStringLiteral("Mensagem para Local de Pagamento"),
                          QStringLiteral("Pagar preferêncialmente nas agências do Bradesco"), true),
                this),
            5, 0, 1, 4);
    confLayout->addWidget(cobranca, 0, 0, 1, 3);

    auto *cnab = caixa(QStringLiteral("CNAB"), conf);
    m_versaoCnab->addItems({QStringLiteral("CNAB400"), QStringLiteral("CNAB240")});
    // Digits only, but empty is allowed; gerarRemessa turns an empty version into 0.
    auto *soDigitos =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    QLineEdit *lvLote = novoCampo(QStringLiteral("L.V. Lote"));
    QLineEdit *lvArquivo = novoCampo(QStringLiteral("L.V. Arquivo"));
    lvLote->setValidator(soDigitos);
    lvArquivo->setValidator(soDigitos);
    grade(cnab,
          {{QStringLiteral("Versão CNAB"), m_versaoCnab},
           {QStringLiteral("L.V. Lote"), lvLote},
           {QStringLiteral("L.V. Arquivo"), lvArquivo},
           {QStringLiteral("Codigo de Transmissão"),
            novoCampo(QStringLiteral("Codigo de Transmissão"))},
           {QStringLiteral("Densidade Gravação"), novoCampo(QStringLiteral("Densidade Gravação"))},
           {QStringLiteral("Prefix Remessa"), novoCampo(QStringLiteral("Prefix Remessa"))}},
          3);
    confLayout->addWidget(cnab, 1, 0);
    auto *outras = caixa(QStringLiteral("Outras Configurações"), conf);
    grade(outras, {{QStringLiteral("CIP"), novoCampo(QStringLiteral("CIP"))}}, 1);
    confLayout->addWidget(outras, 1, 1);

    auto *web = caixa(QStringLiteral("WebServices "), conf);
    m_sslLib->addItems({QStringLiteral("httpOpenSSL")}); // libcurl with OpenSSL
    // Index -1: no library is chosen until one is picked.
    m_sslLib->setCurrentIndex(-1);
    QLineEdit *segredo = novoCampo(QStringLiteral("ClientSecret"));
    segredo->setEchoMode(QLineEdit::Password); // never shown in the clear
    grade(web,
          {{QStringLiteral("ClientID"), novoCampo(QStringLiteral("ClientID"))},
           {QStringLiteral("ClientSecret"), segredo},
           {QStringLiteral("KeyUser"), novoCampo(QStringLiteral("KeyUser"))},
           {QStringLiteral("Scope"), novoCampo(QStringLiteral("Scope"))},
           {QStringLiteral("SSL Lib"), m_sslLib},
           {QStringLiteral("Indicador de Pix"), novoCampo(QStringLiteral("Indicador de Pix"))}},
          3);
    confLayout->addWidget(web, 1, 2);

    auto *marcas = new QVBoxLayout;
    // These captions are looked up by marcada in the remittance and return code, so they must not
    // change here alone.
    for (const char *m : {"Boleto em Homologação", "Imprimir Msg. Padrão Componente/Banco",
                          "Ler Cedente do Arq. Retorno", "Ler Nosso Número Completo",
                          "Remover Acentuação Remessa"}) {
        auto *c = new QCheckBox(QString::fromUtf8(m), conf);
        m_marcas << c;
        marcas->addWidget(c);
    }
    confLayout->addLayout(marcas, 2, 0);
    auto *caminhos = new QGridLayout;
    // The default paths are the program folder's text followed directly by Remessa and Retorno.
    const QString pastaPrograma = QDir::toNativeSeparators(ObterDiretorioDoExecutavel());
    caminhos->addLayout(kit::comRotulo(QStringLiteral("Path Arquivo de Remessa"),
                                       novoCampo(QStringLiteral("Path Arquivo de Remessa"),
                                                 pastaPrograma + QStringLiteral("Remessa")),
                                       this),
                        0, 0);
    caminhos->addLayout(kit::comRotulo(QStringLiteral("Path de Retorno + Arquivo"),
                                       novoCampo(QStringLiteral("Path de Retorno + Arquivo"),
                                                 pastaPrograma + QStringLiteral("Retorno")),
                                       this),
                        1, 0);
    confLayout->addLayout(caminhos, 3, 0, 1, 3);
    auto *remessa = caixa(QStringLiteral("CNAB "), conf);
    auto *remLayout = new QVBoxLayout(remessa);
    remLayout->addWidget(botao(QStringLiteral("Gerar Remessa")));
    remLayout->addWidget(botao(QStringLiteral("Ler Retorno")));
    auto *api = caixa(QStringLiteral("WebServices / API "), conf);
    auto *apiLayout = new QVBoxLayout(api);
    apiLayout->addWidget(botao(QStringLiteral("Consultar Boleto")));
    apiLayout->addWidget(botao(QStringLiteral("Registrar Boleto On Line")));
    auto *servicos = new QHBoxLayout;
    servicos->addWidget(remessa);
    servicos->addWidget(api);
    confLayout->addLayout(servicos, 2, 1, 1, 2);
    confLayout->setRowStretch(4, 1);
    m_paginas->addTab(rolavel(conf), QStringLiteral("Conf. Carteira"));

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(botao(QStringLiteral("Fecha")));
    coluna->addLayout(rodape);

    // activated fires only on a choice the user makes, not on setCurrentIndex, so restoring the
    // row in code does not reload the bank by itself.
    connect(m_banco, &QComboBox::activated, this, &TForm29::escolherBanco);
    // The filter catches the list losing focus, so a bank picked with the keyboard also gets
    // loaded.
    m_banco->installEventFilter(this);
    connect(addBanco, &QToolButton::clicked, this, [this] {
        Telas::abrir(QStringLiteral("TForm22"));
        // The register may have added, renamed or moved banks, so the list model is read again
        // when it is a ListaEscolha.
        if (auto *l = qobject_cast<ListaEscolha *>(m_banco->model()))
            l->reler();
        // The list shows the chosen bank again, wherever the register put it, with the
        // agreement as the register left it.
        if (m_bancoId == 0)
            return;
        // The bank is found again by its id, since its row may have moved. If it is gone, the list
        // shows no choice and the fields keep the old bank's data.
        const int linha = m_banco->findData(m_bancoId, Qt::UserRole);
        m_banco->setCurrentIndex(linha);
        if (linha >= 0)
            escolherBanco(linha);
    });
    connect(addPix, &QToolButton::clicked, this, [this] {
        Telas::abrir(QStringLiteral("TForm27"));
        // The keys are read again for the current bank. With no bank yet, the id is 0, and the
        // list is filled with whatever rows have bank 0.
        mostrarPix(m_bancoId);
    });
    connect(buscar, &QToolButton::clicked, this, &TForm29::escolherPagador);
    connect(m_botoes.value(QStringLiteral("Gera Boleto")), &QPushButton::clicked, this,
            &TForm29::gerarBoleto);
    connect(m_botoes.value(QStringLiteral("Zerar Lista de Boletos")), &QPushButton::clicked, this,
            &TForm29::zerarLista);
    connect(m_botoes.value(QStringLiteral("Gerar PDF")), &QPushButton::clicked, this,
            &TForm29::gerarPdf);
    connect(m_botoes.value(QStringLiteral("Gerar PDF Individual")), &QPushButton::clicked, this,
            &TForm29::gerarPdfIndividual);
    connect(m_botoes.value(QStringLiteral("Imprimir")), &QPushButton::clicked, this,
            &TForm29::imprimir);
    connect(m_botoes.value(QStringLiteral("Gerar Remessa")), &QPushButton::clicked, this,
            &TForm29::gerarRemessa);
    connect(m_botoes.value(QStringLiteral("Ler Retorno")), &QPushButton::clicked, this,
            &TForm29::lerRetorno);
    connect(m_botoes.value(QStringLiteral("Consultar Boleto")), &QPushButton::clicked, this,
            &TForm29::consultarBoleto);
    connect(m_botoes.value(QStringLiteral("Registrar Boleto On Line")), &QPushButton::clicked, this,
            &TForm29::registrarBoletoOnLine);
    connect(m_botoes.value(QStringLiteral("Enviar Email")), &QPushButton::clicked, this,
            &TForm29::enviarEmail);
    connect(m_botoes.value(QStringLiteral("Fecha")), &QPushButton::clicked, this, &QDialog::close);
    instalarEnterComoTab(this);
    // Runs last, once every field exists, because abrir and its helpers write through campo.
    abrir();
}

void TForm29::abrir()
{
    const Sessao &s = sessao();
    const QDate hoje = QDate::currentDate();
    // Only the member screen says how many titles one press builds; a payer chosen here later
    // does not turn a single slip into a stale booklet.
    m_parcelas = (s.imodulo == 10 || s.imodulo == 910) ? qMax(1, s.numeroparcelas) : 1;
    // The amount handed over in the session is shown first. A fee or service row found below
    // replaces it.
    campo(QStringLiteral("Valor"))
        ->setText(money::formatAmount(Centavos::fromReais(s.pixvalor), money::Style::Grouped));
    campo(QStringLiteral("Data Emissão"))->setText(hoje.toString(kFormatoData));
    campo(QStringLiteral("Vencimento"))->setText(hoje.toString(kFormatoData));
    // By default interest starts one month and one day after today. tituloDaTela moves it past the
    // due date if it falls on or before it.
    campo(QStringLiteral("Data Multa_Juros"))
        ->setText(hoje.addMonths(1).addDays(1).toString(kFormatoData));
    // The standard layout unless a booklet fee picks the carnê layout below.
    m_layout->setCurrentIndex(int(cobranca::LayoutBoleto::lPadrao));

    // Returns the first row of a query on one id, or an empty list when there is none, so the
    // callers skip the fields.
    auto linhaDe = [](const QString &sql, int id) {
        Consulta q(sql);
        q.bind(QStringLiteral(":id"), id);
        const auto linhas = q.linhas();
        return linhas.isEmpty() ? QVariantList() : linhas.first();
    };
    auto mostrarValor = [this](const QVariant &v) {
        campo(QStringLiteral("Valor"))
            ->setText(
                money::formatAmount(Centavos::fromReais(v.toDouble()), money::Style::Grouped));
    };
    if (s.imodulo == 10) {
        m_socio->setChecked(true);
        // Only a booklet of type C switches to the carnê layout. It also uses the session's base
        // due date below, when that date is valid.
        if (s.tipoboleto == QLatin1String("C"))
            m_layout->setCurrentIndex(int(cobranca::LayoutBoleto::lCarne));
        const QVariantList m = linhaDe(
            QStringLiteral("select valor, datacriada, datavencto from mensalidade where id = :id"),
            s.iregistro);
        if (!m.isEmpty()) {
            mostrarValor(m[0]);
            campo(QStringLiteral("Data Emissão"))->setText(m[1].toDate().toString(kFormatoData));
            campo(QStringLiteral("Vencimento"))->setText(m[2].toDate().toString(kFormatoData));
            if (s.tipoboleto == QLatin1String("C") && s.basevencto.isValid())
                campo(QStringLiteral("Vencimento"))->setText(s.basevencto.toString(kFormatoData));
        }
    } else if (s.imodulo == 910) {
        m_socio->setChecked(true);
        const QVariantList m = linhaDe(
            QStringLiteral("select valor, dataservico, datavencto from servicos where id = :id"),
            s.iregistro);
        if (!m.isEmpty()) {
            mostrarValor(m[0]);
            campo(QStringLiteral("Data Emissão"))->setText(m[1].toDate().toString(kFormatoData));
            campo(QStringLiteral("Vencimento"))->setText(m[2].toDate().toString(kFormatoData));
        }
    }
    // The receiver is loaded before the payer. carregarRecebedor also resets Nosso Número from
    // seqboleto.
    carregarRecebedor();
    carregarPagador();
    // A fresh dialog starts with no slips in the batch.
    m_lote.clear();
}

void TForm29::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs only once per dialog; later shows skip it.
    if (m_avisado)
        return;
    m_avisado = true;
    // The first show opens the portfolio page, index 1, where the bank is chosen, and asks for it.
    m_paginas->setCurrentIndex(1);
    Mensagens::informar(QStringLiteral("Identifique o banco!"));
}

bool TForm29::eventFilter(QObject *watched, QEvent *event)
{
    // Focus lost to the list's own popup is ignored. Otherwise opening the list would reload the
    // bank before anything is picked.
    if (watched == m_banco && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving the list: the bank it shows, with its PIX keys as they are now.
        const int indice = m_banco->currentIndex();
        // Row -1 means no bank is shown, which is treated as id 0.
        const int id = indice < 0 ? 0 : m_banco->itemData(indice, Qt::UserRole).toInt();
        // A different bank is loaded fully. The same bank only gets its keys and the default
        // payment place again, and the fields typed since are kept.
        if (id != 0 && id != m_bancoId) {
            escolherBanco(indice);
        } else if (m_bancoId != 0) {
            mostrarPix(m_bancoId);
            aplicarConfiguracoes();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm29::carregarRecebedor()
{
    Dataset *p = m_dm.tblparametros;
    // A closed or empty parameters table leaves the beneficiary fields as they were.
    if (!p->isOpen() || p->isEmpty())
        return;
    p->refresh();
    p->first();
    // Pairs of field caption and parameters column; the caption is appended to "Beneficiário/" to
    // find the field.
    const QList<std::pair<const char *, const char *>> colunas = {
        {"Nome", "sindicato"},    {"CNPJ", "cnpj"},        {"Fantasia", "fantasia"},
        {"Endereço", "endereco"}, {"Número", "numero"},    {"Complemento", "complemento"},
        {"Bairro", "bairro"},     {"Cidade", "ncidade"},   {"UF", "nuf"},
        {"CEP", "cep"},           {"Telefone", "telefone"}};
    for (const auto &[rotulo, coluna] : colunas) {
        QLineEdit *e = campo(QStringLiteral("Beneficiário/") + QString::fromUtf8(rotulo));
        e->setText(p->value(QString::fromLatin1(coluna)).toString());
        // Cursor at 0, so a long value shows its beginning.
        e->setCursorPosition(0);
    }
    // Nosso Número starts from the stored seqboleto each time the receiver is loaded.
    campo(QStringLiteral("Nosso Número"))
        ->setText(p->value(QStringLiteral("seqboleto")).toString());
}

void TForm29::carregarPagador()
{
    const Sessao &s = sessao();
    // The order of these captions must match the columns of both selects below: name, document,
    // e-mail, address, number, complement, district, city, state, CEP.
    const QStringList rotulos = {QStringLiteral("Nome"),   QStringLiteral("CPF / CNPJ"),
                                 QStringLiteral("E-Mail"), QStringLiteral("Endereço"),
                                 QStringLiteral("Número"), QStringLiteral("Complemento"),
                                 QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                 QStringLiteral("UF"),     QStringLiteral("CEP")};
    auto preencher = [&](const QString &sql, int id) {
        Consulta q(sql);
        q.bind(QStringLiteral(":id"), id);
        const auto linhas = q.linhas();
        // A payer id with no row leaves the fields untouched, and the caller shows its message.
        if (linhas.isEmpty())
            return false;
        for (int i = 0; i < rotulos.size(); ++i) {
            QLineEdit *e = campo(QStringLiteral("Pagador/") + rotulos[i]);
            e->setText(linhas.first().value(i).toString());
            e->setCursorPosition(0); // a long name shows its beginning
        }
        return true;
    };
    // Other modules leave the payer fields as they were, to be typed by hand.
    if (s.imodulo == 10 || s.imodulo == 910) {
        m_socio->setChecked(true);
        if (!preencher(QStringLiteral("select s.nome, s.cpf, s.email, s.endereco, s.numero, "
                                      "s.complemento, s.bairro, c.cidade, u.uf, s.cep from socio s "
                                      "left join cidade c on c.id = s.cidade left join uf u on "
                                      "u.id = s.uf where s.id = :id"),
                       s.id_socio))
            Mensagens::informar(QStringLiteral("Pagador ") + QString::number(s.id_socio) +
                                QStringLiteral(" não carregado. Entre manualmente!"));
    } else if (s.imodulo == 30) {
        m_fornecedor->setChecked(true);
        if (!preencher(QStringLiteral("select f.nome, f.cnpjcpf, f.email, f.endereco, f.numero, "
                                      "f.complemento, f.bairro, c.cidade, u.uf, f.cep from "
                                      "fornecedor f left join cidade c on c.id = f.cidade left "
                                      "join uf u on u.id = f.uf where f.id = :id"),
                       s.id_fornece))
            Mensagens::informar(QStringLiteral("Pagador não carregado. Entre manualmente!"));
    }
}

void TForm29::escolherPagador()
{
    Sessao &s = sessao();
    const int moduloAntes = s.imodulo;
    const int socioAntes = s.id_socio;
    // The radio button picks which screen opens. The module set afterwards makes carregarPagador
    // read the member or the supplier, using whatever ids the session holds when that screen
    // closes.
    if (m_socio->isChecked()) {
        Telas::abrir(QStringLiteral("TForm20"));
        s.imodulo = 10;
    } else {
        Telas::abrir(QStringLiteral("TForm31"));
        s.imodulo = 30;
    }
    // The booklet handed over is the member's fee: another payer gets one slip a press, not
    // the member's instalments.
    if (s.imodulo != moduloAntes || s.id_socio != socioAntes)
        m_parcelas = 1;
    carregarPagador();
}

bool TForm29::escolherBanco(int indice)
{
    // An invalid row gives an empty item data and so id 0; the query then finds no row and nothing
    // changes.
    const int id = m_banco->itemData(indice, Qt::UserRole).toInt();
    Consulta q(QStringLiteral("select bdistribui, caractitulo, bemite, tipocarteira, localpagto, "
                              "carteira, convenio, modalidade, operacao, codcedente, agencia, "
                              "digagencia, conta, digconta, tipocobranca, numero, banco from banco "
                              "where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    const auto linhas = q.linhas();
    // When no row is found, the query's error is shown only if the query itself failed. m_bancoId
    // and the fields keep the previous bank.
    if (linhas.isEmpty()) {
        if (q.falhou())
            Mensagens::informar(q.erro());
        return false;
    }
    const QVariantList &b = linhas.first();
    // Set before mostrarPix and the field updates, so later steps and the focus filter see the new
    // bank.
    m_bancoId = id;
    mostrarPix(id);
    // A null column gives empty text instead of the text QVariant would produce for it.
    auto texto = [&b](int i) { return b.value(i).isNull() ? QString() : b.value(i).toString(); };
    campo(QStringLiteral("Tipo Distribuição"))
        ->setText(mapear(texto(0), {{"B", "BancoDistribui"}, {"C", "ClienteDistribui"}}));
    campo(QStringLiteral("Carac. Titulo"))
        ->setText(mapear(texto(1), {{"1", "Caucionada"},
                                    {"2", "Descontada"},
                                    {"3", "Direta"},
                                    {"4", "Simples"},
                                    {"5", "Vinculada"},
                                    {"6", "Vendor"}}));
    campo(QStringLiteral("Responsável Emissão"))
        ->setText(mapear(texto(2), {{"C", "CliEmite"}, {"B", "BancoEmite"}}));
    campo(QStringLiteral("Tipo da Carteira"))
        ->setText(mapear(texto(3), {{"S", "Simples"}, {"R", "Registrada"}, {"E", "Eletrônica"}}));
    // Columns 4 to 13 of the select go to these fields in this order, so the list must follow the
    // select. For example, entry 6 takes column 10, the branch.
    const QStringList destinos = {QStringLiteral("Mensagem para Local de Pagamento"),
                                  QStringLiteral("Carteira"),
                                  QStringLiteral("Convenio"),
                                  QStringLiteral("Modalidade"),
                                  QStringLiteral("Operação"),
                                  QStringLiteral("Cód. Cedente"),
                                  QStringLiteral("Beneficiário/Agencia"),
                                  QStringLiteral("Beneficiário/Agencia DV"),
                                  QStringLiteral("Beneficiário/Conta"),
                                  QStringLiteral("Beneficiário/Conta DV")};
    for (int i = 0; i < destinos.size(); ++i)
        campo(destinos[i])->setText(texto(4 + i));
    // The four branch and account parts are joined with no separator.
    campo(QStringLiteral("Beneficiário/AgenciaContaDV"))
        ->setText(texto(10) + texto(11) + texto(12) + texto(13));
    auto *tipos = qobject_cast<ListaEscolha *>(m_tipoCobranca->model());
    // A null portfolio type, or a model that is not a ListaEscolha, leaves no type chosen;
    // otherwise the row is found by id.
    m_tipoCobranca->setCurrentIndex(
        b.value(14).isNull() || !tipos ? -1 : tipos->linhaDe(b.value(14).toInt()));
    // The bank's number names its logo file and is checked against a return file.
    m_numeroBanco = texto(15);
    m_nomeBanco = texto(16).trimmed();
    // Runs after the payment place has been taken from the bank, so the default text fills it only
    // when the bank has none.
    aplicarConfiguracoes();
    return true;
}

void TForm29::mostrarPix(int banco)
{
    // The chosen key's id is remembered before clear() empties the list.
    const QVariant escolhida = m_pix->currentData();
    m_pix->clear();
    Consulta q(QStringLiteral("select * from pix where banco = :banco "));
    q.bind(QStringLiteral(":banco"), banco);
    // If the query fails, the list stays empty with no key chosen, so slips carry no PIX.
    if (!q.exec())
        return;
    QSqlQuery &r = q.query();
    while (r.next())
        m_pix->addItem(r.value(QStringLiteral("chave")).toString(), r.value(QStringLiteral("id")));
    // A key still there stays chosen; otherwise the first one is.
    const int antes = escolhida.isValid() ? m_pix->findData(escolhida) : -1;
    m_pix->setCurrentIndex(antes >= 0 ? antes : (m_pix->count() > 0 ? 0 : -1));
    // Keys are longer than the field: the list opens wide enough to read them whole.
    int largura = 0;
    for (int i = 0; i < m_pix->count(); ++i)
        largura = qMax(largura, m_pix->fontMetrics().horizontalAdvance(m_pix->itemText(i)));
    // Popup width: the widest key plus two average characters and a scroll bar's width.
    m_pix->view()->setMinimumWidth(largura + 2 * m_pix->fontMetrics().averageCharWidth() +
                                   m_pix->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TForm29::aplicarConfiguracoes()
{
    // With no payment place of its own the slip takes the usual one.
    QLineEdit *local = campo(QStringLiteral("Mensagem para Local de Pagamento"));
    // Only an empty or blank payment place is replaced; text typed or loaded is kept.
    if (local->text().trimmed().isEmpty())
        local->setText(QStringLiteral("Pagável em qualquer banco até o vencimento"));
}

cobranca::BancoConfig TForm29::configuracaoBanco() const
{
    cobranca::BancoConfig c;
    c.numero = m_numeroBanco;
    c.agencia = campo(QStringLiteral("Beneficiário/Agencia"))->text().trimmed();
    c.digagencia = campo(QStringLiteral("Beneficiário/Agencia DV"))->text().trimmed();
    c.conta = campo(QStringLiteral("Beneficiário/Conta"))->text().trimmed();
    c.digconta = campo(QStringLiteral("Beneficiário/Conta DV"))->text().trimmed();
    c.codcedente = campo(QStringLiteral("Cód. Cedente"))->text().trimmed();
    c.convenio = campo(QStringLiteral("Convenio"))->text().trimmed();
    c.carteira = campo(QStringLiteral("Carteira"))->text().trimmed();
    c.modalidade = campo(QStringLiteral("Modalidade"))->text().trimmed();
    c.operacao = campo(QStringLiteral("Operação"))->text().trimmed();
    // With no portfolio type chosen the id is 0. vinculo then takes whatever q.valor() gives for
    // the row lookup of 0.
    const int tipo = m_tipoCobranca->currentData(Qt::UserRole).toInt();
    Consulta q(QStringLiteral("select vinculo from tipocobranca where id = :id"));
    q.bind(QStringLiteral(":id"), tipo);
    c.vinculo = q.valor().toInt();
    return c;
}

cobranca::TituloFicha TForm29::tituloDaTela() const
{
    cobranca::TituloFicha t;
    // An unreadable date stays invalid here; gerarBoleto rejects an invalid due date before using
    // this.
    t.titulo.vencimento = lerData(campo(QStringLiteral("Vencimento")));
    t.titulo.emissao = lerData(campo(QStringLiteral("Data Emissão")));
    t.titulo.numeroDocumento = campo(QStringLiteral("Número Documento"))->text().trimmed();
    t.titulo.nossoNumero = campo(QStringLiteral("Nosso Número"))->text().trimmed();
    t.titulo.valorCentavos = valorOuZero(campo(QStringLiteral("Valor")));
    t.especieDoc = campo(QStringLiteral("Espécie Docto"))->text().trimmed();
    // True only when "Sim" was chosen from the list, see the constructor.
    t.aceite = m_aceite->currentIndex() == 0;
    t.processamento = QDate::currentDate();
    t.pagador.nome = campo(QStringLiteral("Pagador/Nome"))->text().trimmed();
    // The CPF/CNPJ and the CEP keep only their digits; the other payer fields are trimmed text.
    t.pagador.documento = digitos(campo(QStringLiteral("Pagador/CPF / CNPJ"))->text());
    t.pagador.endereco = campo(QStringLiteral("Pagador/Endereço"))->text().trimmed();
    t.pagador.numero = campo(QStringLiteral("Pagador/Número"))->text().trimmed();
    t.pagador.complemento = campo(QStringLiteral("Pagador/Complemento"))->text().trimmed();
    t.pagador.bairro = campo(QStringLiteral("Pagador/Bairro"))->text().trimmed();
    t.pagador.cidade = campo(QStringLiteral("Pagador/Cidade"))->text().trimmed();
    t.pagador.uf = campo(QStringLiteral("Pagador/UF"))->text().trimmed();
    t.pagador.cep = digitos(campo(QStringLiteral("Pagador/CEP"))->text());
    t.pagador.email = campo(QStringLiteral("Pagador/E-Mail"))->text().trimmed();
    t.abatimento = valorOuZero(campo(QStringLiteral("Valor Abatimento")));
    t.desconto = valorOuZero(campo(QStringLiteral("Valor Desconto")));
    t.moraJuros = valorOuZero(campo(QStringLiteral("ValorMora\\Juros")));
    t.dataMoraJuros = lerData(campo(QStringLiteral("Data Multa_Juros")));
    // Interest runs only after the due date. The date typed for the first slip of a booklet
    // would fall before the due dates of the later ones: those charge from the next day.
    if (t.dataMoraJuros.isValid() && t.titulo.vencimento.isValid() &&
        t.dataMoraJuros <= t.titulo.vencimento)
        t.dataMoraJuros = t.titulo.vencimento.addDays(1);
    // An empty or unreadable percentage gives no fine.
    t.percentualMulta =
        money::parseNumber(campo(QStringLiteral("% Multa"))->text().trimmed()).value_or(0);
    t.mensagem = m_mensagem->toPlainText();
    t.instrucao1 = campo(QStringLiteral("Instrução 1"))->text().trimmed();
    t.instrucao2 = campo(QStringLiteral("Instrução 2"))->text().trimmed();
    // Only the detailed-invoice layout gets a detail built from the amount.
    if (m_layout->currentIndex() == int(cobranca::LayoutBoleto::lFaturaDetal))
        t.detalhe = cobranca::detalheFatura(t.titulo.valorCentavos);
    return t;
}

bool TForm29::gerarBoleto()
{
    if (m_bancoId == 0) {
        Mensagens::informar(QStringLiteral("Identifique o banco!"));
        m_paginas->setCurrentIndex(1);
        return false;
    }
    // The default payment place is filled before any slip reads it.
    aplicarConfiguracoes();
    QLineEdit *valor = campo(QStringLiteral("Valor"));
    const auto lido = lerValor(valor->text());
    if (!lido || *lido <= Centavos(0)) {
        Mensagens::informar(QStringLiteral("Valor do boleto inválido: \"%1\".").arg(valor->text()));
        m_paginas->setCurrentIndex(0);
        valor->setFocus();
        return false;
    }
    // The amount is shown again in grouped form, so every instalment reads the same text.
    valor->setText(money::formatAmount(*lido, money::Style::Grouped));
    QLineEdit *vencimento = campo(QStringLiteral("Vencimento"));
    const QDate primeiro = lerData(vencimento);
    if (!primeiro.isValid()) {
        Mensagens::informar(
            QStringLiteral("Data de vencimento inválida: \"%1\".").arg(vencimento->text()));
        m_paginas->setCurrentIndex(0);
        vencimento->setFocus();
        return false;
    }
    // A slip names its payer; the bank refuses one without.
    QLineEdit *pagador = campo(QStringLiteral("Pagador/Nome"));
    if (pagador->text().trimmed().isEmpty()) {
        Mensagens::informar(QStringLiteral("Informe o nome do pagador."));
        m_paginas->setCurrentIndex(0);
        if (auto *pessoas = m_paginas->findChild<QTabWidget *>())
            pessoas->setCurrentIndex(0);
        pagador->setFocus();
        return false;
    }
    // The session decides below whether later instalments get their fee rows guaranteed.
    const Sessao &s = sessao();
    const int parcelas = m_parcelas;
    const cobranca::BancoConfig banco = configuracaoBanco();

    // The bank's rules are checked on the last instalment before any number is spent.
    cobranca::Titulo ensaio = tituloDaTela().titulo;
    // The trial uses the highest number the booklet could reach. For example, Nosso Número 100
    // with 3 instalments is checked as 103.
    ensaio.nossoNumero =
        QString::number(campo(QStringLiteral("Nosso Número"))->text().toLongLong() + parcelas);
    // Index parcelas - 1 is the last instalment's due date.
    ensaio.vencimento = cobranca::vencimentoDaParcela(primeiro, parcelas - 1);
    const cobranca::ResultadoBoleto teste = cobranca::calcularBoleto(banco, ensaio);
    if (!teste.ok()) {
        Mensagens::informar(teste.erro);
        return false;
    }

    QLineEdit *documento = campo(QStringLiteral("Número Documento"));
    QString pix;
    QString pixTipo;
    // The key is read once for the whole booklet. A key row that is gone leaves pix empty, and the
    // slips go out without a code.
    if (m_pix->currentIndex() >= 0) {
        Consulta q(QStringLiteral("select chave, tipochave from pix where id = :id"));
        q.bind(QStringLiteral(":id"), m_pix->currentData());
        const auto l = q.linhas();
        if (!l.isEmpty()) {
            pix = l.first().value(0).toString();
            pixTipo = l.first().value(1).toString();
        }
    }
    for (int i = 0; i < parcelas; ++i) {
        QString erro;
        // A failure part way leaves the instalments already appended in m_lote and their numbers
        // spent.
        const auto numero = cobranca::reservarNossoNumero(&erro);
        if (!numero) {
            Mensagens::informar(erro);
            return false;
        }
        campo(QStringLiteral("Nosso Número"))->setText(QString::number(*numero));
        // The document number goes up by one before each slip; text that is not a number starts
        // again from 0 + 1.
        documento->setText(QString::number(documento->text().trimmed().toLongLong() + 1));
        const QDate vence = cobranca::vencimentoDaParcela(primeiro, i);
        vencimento->setText(vence.toString(kFormatoData));
        // Only member fees (module 10) with a member id guarantee a fee row for each later
        // instalment. A failure with a message is shown, and the slip is still built.
        if (i > 0 && s.imodulo == 10 && s.id_socio > 0 &&
            (!cobranca::garantirMensalidade(s.id_socio, vence, *lido, QString::number(*numero),
                                            &erro) &&
             !erro.isEmpty()))
            Mensagens::informar(erro);
        // Read after the three fields above were rewritten, so each title gets its own number,
        // document and due date.
        cobranca::TituloFicha t = tituloDaTela();
        t.titulo.parcela = i + 1;
        if (!pix.isEmpty()) {
            cobranca::PixEstatico p = recebedorPix(m_dm);
            p.chave = pix;
            p.tipoChave = pixTipo;
            // The PIX code carries the slip's amount, and its txid is the slip's nosso número.
            p.valorCentavos = t.titulo.valorCentavos;
            p.txid = t.titulo.nossoNumero;
            const cobranca::ResultadoPix r = p.gerar();
            if (!r.ok()) {
                Mensagens::informar(r.erro);
                return false;
            }
            t.pix = r.payload;
        }
        // Appended only after everything for this instalment succeeded.
        m_lote << t;
    }
    return true;
}

cobranca::LoteFichas TForm29::loteParaImpressao() const
{
    cobranca::LoteFichas lote;
    // No layout chosen (-1) is read as the first layout.
    lote.layout = cobranca::LayoutBoleto(qMax(0, m_layout->currentIndex()));
    lote.banco.config = configuracaoBanco();
    lote.banco.nome = m_nomeBanco;
    lote.banco.localPagamento = campo(QStringLiteral("Mensagem para Local de Pagamento"))->text();
    // The logo is the bank number's PNG under Logos/Colorido in the program's folder. Without a
    // bank number or that file, the slip has no logo.
    const QString logo = ObterDiretorioDoExecutavel() + QStringLiteral("Logos/Colorido/") +
                         m_numeroBanco + QStringLiteral(".png");
    if (!m_numeroBanco.isEmpty() && QFile::exists(logo))
        lote.banco.logo = QImage(logo);
    auto b = [this](const char *rotulo) {
        return campo(QStringLiteral("Beneficiário/") + QString::fromUtf8(rotulo))->text().trimmed();
    };
    lote.beneficiario = {.nome = b("Nome"),
                         .documento = b("CNPJ"),
                         .fantasia = b("Fantasia"),
                         .endereco = b("Endereço"),
                         .numero = b("Número"),
                         .complemento = b("Complemento"),
                         .bairro = b("Bairro"),
                         .cidade = b("Cidade"),
                         .uf = b("UF"),
                         .cep = b("CEP"),
                         .telefone = b("Telefone"),
                         .email = {}};
    // The software house's caption is an installation setting; empty prints nothing.
    lote.softwareHouse = qEnvironmentVariable("NAVELO_SOFTWARE_HOUSE");
    if (lote.softwareHouse.isEmpty())
        lote.softwareHouse =
            IniFile(ObterDiretorioDoExecutavel() + QStringLiteral("Implantacao.ini"))
                .readString(QStringLiteral("Implantacao"), QStringLiteral("SoftwareHouse"));
    // The whole batch. pdfDoTitulo narrows this copy to one title at a time.
    lote.titulos = m_lote;
    return lote;
}

QString TForm29::arquivoPdf(const QString &sufixo) const
{
    // boleto.pdf for the batch, boleto_<digits>.pdf for one title, in the program's folder held in
    // m_pasta.
    return QDir(m_pasta).filePath(QStringLiteral("boleto") + sufixo + QStringLiteral(".pdf"));
}

bool TForm29::gerarPdf()
{
    if (m_lote.isEmpty()) {
        Mensagens::informar(QStringLiteral("A lista de boletos está vazia."));
        return false;
    }
    const cobranca::ResultadoFichas r = cobranca::montarFichas(loteParaImpressao());
    QString erro = r.erro;
    // The build error is kept when building fails; otherwise gravarPdf sets erro. The message is
    // shown either way.
    if (r.ok() && relatorio::gravarPdf(r.documento, arquivoPdf(QString()), &erro))
        return true;
    Mensagens::informar(erro);
    return false;
}

bool TForm29::gerarPdfIndividual()
{
    // An empty batch returns false with no message, unlike the other actions.
    if (m_lote.isEmpty())
        return false;
    cobranca::LoteFichas lote = loteParaImpressao();
    for (const cobranca::TituloFicha &t : m_lote) {
        QString erro;
        // Stops at the first failure; files already written stay on disk.
        if (pdfDoTitulo(lote, t, &erro).isEmpty()) {
            Mensagens::informar(erro);
            return false;
        }
    }
    return true;
}

// One title's own PDF, as "Gerar PDF Individual" writes it: its path, or empty with *erro.
QString TForm29::pdfDoTitulo(cobranca::LoteFichas &lote, const cobranca::TituloFicha &t,
                             QString *erro) const
{
    // An empty setting means the PDF is written without a password.
    const QString senha =
        Deployment::setting("NAVELO_SENHA_PDF_BOLETO", QStringLiteral("SenhaPdfBoleto"));
    // Changes the caller's lote, which is why lote is taken by reference and reused for each
    // title.
    lote.titulos = {t};
    const cobranca::ResultadoFichas r = cobranca::montarFichas(lote);
    // The name comes from the document number's digits, e.g. document "2" gives boleto_2.pdf. Two
    // titles with the same number write the same file.
    const QString arquivo = arquivoPdf(u'_' + digitos(t.titulo.numeroDocumento));
    *erro = r.erro;
    // Steps in order: build, write, then protect only when a password is set. Any failure returns
    // empty with *erro filled.
    if (!r.ok() || !relatorio::gravarPdf(r.documento, arquivo, erro) ||
        (!senha.isEmpty() && !protegerPdf(arquivo, senha, erro)))
        return {};
    return arquivo;
}

void TForm29::imprimir()
{
    if (m_lote.isEmpty()) {
        Mensagens::informar(QStringLiteral("A lista de boletos está vazia."));
        return;
    }
    const cobranca::ResultadoFichas r = cobranca::montarFichas(loteParaImpressao());
    if (!r.ok()) {
        Mensagens::informar(r.erro);
        return;
    }
    // Shows the preview, where the pages can be printed; nothing is written to disk here.
    Previa::mostrar(r.documento, this);
}

void TForm29::zerarLista()
{
    // Only the batch is emptied; the form's fields, numbers and bank are kept.
    m_lote.clear();
}

} // namespace navelo
