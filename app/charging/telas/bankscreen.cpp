/*
 * Builds the bank and agreement register over the shared `tblbanco` dataset from several
 * kit::Formulario blocks bound to its columns, an editable clearing-code list for number and name,
 * a read-only grid and a navigator. The list is not bound to a column, so mostrarBanco copies the
 * current row into it. tomarDaLista splits the list's text back into `numero` and `banco` when an
 * entry is activated or the list loses focus. Any navigator click or grid double-click puts a
 * non-empty row into Edit, and done cancels that again when nothing changed. atualizarAviso reruns
 * on every row, state or value change: it reads the chosen charging type, lists the columns its
 * slips need and says which are blank.
 */
#include "bankscreen.h"

#include "boleto.h"
#include "datamodule.h"
#include "dbgrid.h"
#include "entercomotab.h"
#include "formkit.h"
#include "listabancos.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

using kit::Campo;
using kit::Controle;

namespace {

// Column names of `tblbanco` shared by the list and the grid; the list's text is built from these
// two.
const QString kNumero = QStringLiteral("numero");
const QString kBanco = QStringLiteral("banco");

// Text Campo for `coluna`; the label is read as UTF-8 because labels carry accents, while column
// names are plain ASCII.
Campo texto(const char *rotulo, const char *coluna, int largura = 0, bool novaLinha = false)
{
    return Campo{.rotulo = QString::fromUtf8(rotulo),
                 .coluna = QString::fromLatin1(coluna),
                 .largura = largura,
                 .novaLinha = novaLinha};
}

// Choice Campo whose pairs are shown text and stored code, such as {"Cliente", "C"}; `colunas` is
// passed on as given.
Campo opcoes(const char *rotulo, const char *coluna, QList<std::pair<QString, QString>> lista,
             int colunas)
{
    return Campo{.rotulo = QString::fromUtf8(rotulo),
                 .coluna = QString::fromLatin1(coluna),
                 .controle = Controle::Opcoes,
                 .opcoes = std::move(lista),
                 .colunas = colunas};
}

// Both "Resp. Emissão" and "Resp. Distribuição" store C for the client or B for the bank.
QList<std::pair<QString, QString>> clienteOuBanco()
{
    return {{QStringLiteral("Cliente"), QStringLiteral("C")},
            {QStringLiteral("Banco"), QStringLiteral("B")}};
}

// How the office calls the columns a slip layout needs.
QString nomeDaColuna(const QString &coluna)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("agencia"), QStringLiteral("Agência")},
        {QStringLiteral("digagencia"), QStringLiteral("dígito da agência")},
        {QStringLiteral("conta"), QStringLiteral("Conta")},
        {QStringLiteral("digconta"), QStringLiteral("dígito da conta")},
        {QStringLiteral("codcedente"), QStringLiteral("Código cedente")},
        {QStringLiteral("convenio"), QStringLiteral("Convênio")},
        {QStringLiteral("carteira"), QStringLiteral("Carteira")},
        {QStringLiteral("modalidade"), QStringLiteral("Modalidade")},
        {QStringLiteral("operacao"), QStringLiteral("Operação")}};
    // An unknown column comes back unchanged, so a newly required column still shows, just by its
    // raw name.
    return nomes.value(coluna, coluna);
}

// Portuguese list join: {"Conta"} gives "Conta", and {"Agência", "Conta", "Carteira"} gives
// "Agência, Conta e Carteira"; an empty list gives an empty string.
QString juntar(const QStringList &nomes)
{
    if (nomes.size() < 2)
        return nomes.join(QString());
    return nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           nomes.last();
}

} // namespace

TForm22::TForm22(TDM &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_banco(dm.tblbanco), m_lista(new QComboBox(this))
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(QStringLiteral("Cadastramento Bancos e Convênios"));
    resize(980, 760);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("Cadastramento de Bancos e Convênios"), this));

    // Every form block is recorded in m_formularios, which controle() searches; a block built
    // without this helper would be invisible to it.
    auto formulario = [&](const QList<Campo> &campos, QWidget *dono) {
        auto *f = new kit::Formulario(m_banco, campos, dono);
        m_formularios << f;
        return f;
    };

    // Line 1: record, the bank list, agency and account with their digits.
    auto *linha1 = new QHBoxLayout;
    linha1->setSpacing(10);
    linha1->addWidget(formulario({Campo{.rotulo = QStringLiteral("Registro"),
                                        .coluna = QStringLiteral("id"),
                                        .controle = Controle::Leitura}},
                                 this));
    // Editable so a code can be typed; NoInsert keeps typed text out of the items, which hold only
    // the clearing-code entries.
    m_lista->setEditable(true);
    m_lista->setInsertPolicy(QComboBox::NoInsert);
    m_lista->addItems(cobranca::entradasListaBancos());
    m_lista->setMaxVisibleItems(20);
    m_lista->setMinimumContentsLength(48);
    m_lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Starts blank; the first showEvent fills it from the first row.
    m_lista->setCurrentIndex(-1);
    // Both the combo and its line edit are watched, since focus may leave from either of them.
    m_lista->installEventFilter(this);
    m_lista->lineEdit()->installEventFilter(this);
    // In bold: the name it gives is required.
    m_lista->setProperty("coluna", QStringLiteral("banco"));
    linha1->addLayout(kit::comRotulo(QStringLiteral("Nº Banco"), m_lista, this, true));
    linha1->addWidget(formulario({texto("Agência", "agencia", 8), texto("", "digagencia", 2),
                                  texto("Conta", "conta", 12), texto("", "digconta", 2)},
                                 this));
    linha1->addStretch();
    coluna->addLayout(linha1);

    // Lines 2 and 3: the branch's address.
    coluna->addWidget(formulario({texto("Endereço", "endereco", 50), texto("Bairro", "bairro", 30),
                                  Campo{.rotulo = QStringLiteral("Cidade"),
                                        .coluna = QStringLiteral("cidade"),
                                        .controle = Controle::Lista,
                                        .largura = 30,
                                        .novaLinha = true,
                                        .lista = dm.tblcidade,
                                        .colunaLista = QStringLiteral("cidade"),
                                        .tela = QStringLiteral("TForm13")},
                                  Campo{.rotulo = QStringLiteral("UF"),
                                        .coluna = QStringLiteral("uf"),
                                        .controle = Controle::Lista,
                                        .largura = 24,
                                        .lista = dm.tbluf,
                                        .colunaLista = QStringLiteral("descricao"),
                                        .limpar = false},
                                  texto("CEP", "cep")},
                                 this));

    // The agreement.
    auto *caixa = new QGroupBox(QStringLiteral("Informações para emissão de boleto"), this);
    auto *dentro = new QVBoxLayout(caixa);
    dentro->addWidget(formulario(
        {texto("CIP", "cip", 10), texto("Convênio", "convenio", 20), texto("CNAB", "cnab", 4),
         texto("Versão Arquivo", "versaoarquivo", 4), texto("Mensagem ", "localpagto", 44),
         texto("Versão Lote", "versaolote", 4, true), texto("Código cedente", "codcedente", 20),
         texto("Modalidade", "modalidade", 12), texto("Operação", "operacao", 12),
         [] {
             Campo c = opcoes("Resp. Emissão", "bemite", clienteOuBanco(), 2);
             c.novaLinha = true;
             return c;
         }(),
         opcoes("Resp. Distribuição", "bdistribui", clienteOuBanco(), 2),
         opcoes("Tipo carteira", "tipocarteira",
                {{QStringLiteral("Simples"), QStringLiteral("S")},
                 {QStringLiteral("Registrada"), QStringLiteral("R")},
                 {QStringLiteral("Eletrônica"), QStringLiteral("E")}},
                3),
         texto("Carteira", "carteira", 5),
         Campo{.rotulo = QStringLiteral("Tipo de cobrança"),
               .coluna = QStringLiteral("tipocobranca"),
               .controle = Controle::Lista,
               .largura = 30,
               .novaLinha = true,
               .lista = dm.tbltipocobranca,
               .colunaLista = QStringLiteral("tipocobranca"),
               .limpar = false},
         opcoes("Característica do título", "caractitulo",
                {{QStringLiteral("1-Caucionada"), QStringLiteral("1")},
                 {QStringLiteral("2-Descontada"), QStringLiteral("2")},
                 {QStringLiteral("3-Direta"), QStringLiteral("3")},
                 {QStringLiteral("4-Simples"), QStringLiteral("4")},
                 {QStringLiteral("5-Vinculada"), QStringLiteral("5")},
                 {QStringLiteral("6-Vendor"), QStringLiteral("6")}},
                3)},
        caixa));
    // Rich text so the blank columns can be shown in red bold.
    m_aviso = new QLabel(caixa);
    m_aviso->setWordWrap(true);
    m_aviso->setTextFormat(Qt::RichText);
    dentro->addWidget(m_aviso);
    coluna->addWidget(caixa);

    m_grade = new DBGrid(m_banco,
                         {{kNumero, QStringLiteral("Número")},
                          {kBanco, QStringLiteral("Banco")},
                          {QStringLiteral("conta"), QStringLiteral("Conta")},
                          {QStringLiteral("digconta"), QStringLiteral("D")},
                          {QStringLiteral("agencia"), QStringLiteral("Agência")},
                          {QStringLiteral("digagencia"), QStringLiteral("D")}},
                         this);
    m_grade->setEditable(false);
    // The bank's name takes the room left; the digits keep narrow columns beside their numbers.
    m_grade->horizontalHeader()->setStretchLastSection(false);
    // Section 1 is `banco`, the second column given above.
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    coluna->addWidget(m_grade, 1);

    auto *rodape = new QHBoxLayout;
    m_barra = new DBNavigator(m_banco, kit::barraCurta(), this);
    rodape->addWidget(m_barra);
    rodape->addStretch();
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    m_fecha->setAutoDefault(false);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    rodape->addWidget(m_fecha);
    coluna->addLayout(rodape);

    // activated comes only from a user choice, not from the programmatic changes mostrarBanco
    // makes.
    connect(m_lista, &QComboBox::activated, this,
            [this](int indice) { tomarDaLista(m_lista->itemText(indice)); });
    // Whatever button was pressed, the new current row is opened for editing and shown in the
    // list.
    m_barra->setAfterClick([this](DBNavigator::Button b) { aposBotao(b); });
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] {
        editarAtual();
        mostrarBanco();
    });
    // The list does not follow the bank by itself; the screen keeps it in step, so that
    // leaving it never writes one bank's name into another.
    connect(m_banco, &Dataset::currentChanged, this, &TForm22::mostrarBanco);
    connect(m_banco, &Dataset::currentChanged, this, &TForm22::atualizarAviso);
    // State and value changes also refresh the notice, so it follows typing in the agreement
    // fields and a change of "Tipo de cobrança".
    connect(m_banco, &Dataset::stateChanged, this, &TForm22::atualizarAviso);
    connect(m_banco, &Dataset::valueChanged, this, &TForm22::atualizarAviso);
    instalarEnterComoTab(this);
}

// Returns the control of the first form that holds `coluna`; a column held by no form stops the
// program through qFatal instead of returning null.
QWidget *TForm22::controle(const QString &coluna) const
{
    for (kit::Formulario *f : m_formularios) {
        if (f->tem(coluna))
            return f->controle(coluna);
    }
    qFatal("TForm22 has no control for column '%s'", qPrintable(coluna));
}

QString TForm22::textoDoBanco() const
{
    // Gives no text when the dataset is closed, or when it is empty and not inserting; while
    // inserting, the new row's own values are shown.
    if (!m_banco->isOpen() || (m_banco->isEmpty() && m_banco->state() != Dataset::State::Insert))
        return {};
    // For example, numero "033" and banco "Banco Teste" give "033 - Banco Teste", the format that
    // tomarDaLista splits.
    return m_banco->value(kNumero).toString() + QStringLiteral(" - ") +
           m_banco->value(kBanco).toString();
}

void TForm22::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Column widths are refitted on every show; the rest runs only on the first one.
    m_grade->fitColumns();
    if (m_aberta)
        return;
    m_aberta = true;
    // The first show starts on the first row and fills the list and the notice directly.
    m_banco->first();
    mostrarBanco();
    atualizarAviso();
}

bool TForm22::eventFilter(QObject *watched, QEvent *event)
{
    // Focus lost to the list's own popup is ignored, so opening the drop-down stores nothing.
    if ((watched == m_lista || watched == m_lista->lineEdit()) &&
        event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving the list takes what it says, unless it still shows the current bank.
        if (m_lista->currentText() != textoDoBanco())
            tomarDaLista(m_lista->currentText());
    }
    // The event is never consumed; the base filter still receives it.
    return QDialog::eventFilter(watched, event);
}

void TForm22::done(int resultado)
{
    // The shared dataset is not left editing or inserting when nothing was changed.
    const Dataset::State estado = m_banco->state();
    // Rows opened by editarAtual just by navigating are in Edit even though unchanged; only those
    // are cancelled, and a modified row is left as it is.
    if ((estado == Dataset::State::Edit || estado == Dataset::State::Insert) &&
        !m_banco->isModified())
        m_banco->cancel();
    QDialog::done(resultado);
}

void TForm22::mostrarBanco()
{
    const QString texto = textoDoBanco();
    // Returning when the text already matches leaves the cursor and selection in the line edit
    // untouched.
    if (m_lista->currentText() == texto)
        return;
    // Signals are blocked so these programmatic changes reach no index or text listeners.
    const QSignalBlocker quieta(m_lista);
    // findText gives -1 for a bank that is not in the list; setEditText comes after it, so the
    // stored text still shows in that case.
    m_lista->setCurrentIndex(m_lista->findText(texto));
    m_lista->setEditText(texto);
}

void TForm22::tomarDaLista(const QString &texto)
{
    // A blank list clears both columns to null.
    if (texto.trimmed().isEmpty()) {
        m_banco->setValue(kNumero, QVariant());
        m_banco->setValue(kBanco, QVariant());
    } else {
        // Characters 0–2 are the code and the name starts at position 6, skipping " - ". For
        // example, "033 - Banco Teste" stores "033" and "Banco Teste"; text shorter than six
        // characters leaves the name empty.
        m_banco->setValue(kNumero, texto.left(3));
        m_banco->setValue(kBanco, texto.mid(6));
    }
    // The list is then rewritten from the stored values, so partial or free text is replaced by
    // code + " - " + name.
    mostrarBanco();
}

void TForm22::aposBotao(DBNavigator::Button)
{
    editarAtual();
    mostrarBanco();
}

void TForm22::editarAtual()
{
    // Only a browsing, non-empty dataset is put into Edit; an insert or edit already under way is
    // left untouched.
    if (m_banco->state() == Dataset::State::Browse && !m_banco->isEmpty())
        m_banco->edit();
}

void TForm22::atualizarAviso()
{
    // There is no charging type unless the dataset is open and holds a row, with an inserted row
    // counting as one.
    const QVariant tipo =
        m_banco->isOpen() && (!m_banco->isEmpty() || m_banco->state() == Dataset::State::Insert)
            ? m_banco->value(QStringLiteral("tipocobranca"))
            : QVariant();
    // Looks up the type's row in `tbltipocobranca`; a null or unknown type leaves the notice
    // empty.
    const int linha = tipo.isNull() ? -1 : m_dm.tbltipocobranca->rowOf(tipo.toInt());
    if (linha < 0) {
        m_aviso->clear();
        return;
    }
    const int vinculo = m_dm.tbltipocobranca->valueAt(linha, QStringLiteral("vinculo")).toInt();
    // `vinculo` selects which columns are required; an empty list means slips are not issued for
    // this type.
    const QStringList colunas = cobranca::colunasNecessarias(vinculo);
    if (colunas.isEmpty()) {
        m_aviso->setText(
            QStringLiteral("O Navelo ainda não emite boletos neste tipo de cobrança (%1).")
                .arg(cobranca::nomeTipoCobranca(vinculo).toHtmlEscaped()));
        return;
    }
    QStringList nomes, vazias;
    for (const QString &c : colunas) {
        nomes << nomeDaColuna(c);
        // A column counts as blank when its value is empty after trimming spaces.
        if (m_banco->value(c).toString().trimmed().isEmpty())
            vazias << nomeDaColuna(c);
    }
    // For example, needing agencia, conta and carteira with conta blank gives "... preencha:
    // Agência, Conta e Carteira." followed by "Em branco: Conta." in red bold.
    QString texto = QStringLiteral("Para emitir boletos neste tipo de cobrança, preencha: %1.")
                        .arg(juntar(nomes));
    if (!vazias.isEmpty())
        texto += QStringLiteral(" <span style=\"color:#b00000\"><b>Em branco: %1.</b></span>")
                     .arg(juntar(vazias));
    m_aviso->setText(texto);
}

} // namespace navelo
