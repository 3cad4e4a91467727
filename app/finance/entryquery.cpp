/*
 * Runs the entry query dialog: financeiro::montarCondicoes turns the payer text and six masked
 * date fields into conditions. Those conditions fill a formatted model behind the grid and, when
 * the list loads, fill the totals box through somarLancamentos. Every edit of the payer text, most
 * focus losses of a date field and every show of the dialog call filtrar, which clears the model
 * and totals before anything else. Printing and CSV export both read the titles and rows through
 * titulos and linhas, so they carry what the grid shows. A double click locates the entry in the
 * shared tbllancamento dataset and accepts the dialog.
 */
#include "entryquery.h"

#include "componentes.h"
#include "csv.h"
#include "datamodule.h"
#include "entercomotab.h"
#include "formkit.h"
#include "listagem.h"
#include "mensagens.h"
#include "previa.h"

#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace navelo {

using financeiro::Parcela;

namespace {

// Indices of the result columns of sqlListaLancamentos, in the order of its select. Formatters,
// alignment, column widths and the printed totals address columns by these numbers, and Colunas
// (14) is their count.
enum Coluna
{
    Id,
    DataLanca,
    DataVencto,
    Tipo,
    Classificacao,
    Conta,
    Especie,
    DataPagto,
    TipoPagador,
    Pagador,
    Valor,
    Acrescimo,
    Desconto,
    Resultado,
    Colunas
};

QString moeda(const QVariant &v)
{
    return v.isNull() ? QString() : money::formatAmount(Centavos::fromReais(v.toDouble()));
}

} // namespace

TForm47::TForm47(TDM *dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_grade(new QTableView(this)),
      m_modelo(new financeiro::ModeloFormatado(this)), m_filtro(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Form47"));
    setWindowTitle(QStringLiteral("Consulta Lançamentos"));
    // Wide enough for the fourteen columns, the money ones included, where the screen allows.
    int largura = 1180;
    // Example: a screen 1366 pixels wide gives 1297; one 1920 wide gives 1824, cut to 1540; one
    // 1024 wide gives 972, raised to the 1180 minimum. Without a screen the width stays 1180.
    if (const QScreen *tela = screen())
        largura = qBound(largura, tela->availableGeometry().width() * 95 / 100, 1540);
    resize(largura, 680);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("Consulta Lançamentos"), this));

    m_modelo->setTitulos(titulos());
    // Wraps one of the code-to-word functions of contas.h into the formatter shape the model
    // takes, ignoring the int argument, so the grid shows "Pagamento" instead of "R".
    auto codigo = [](QString (*nome)(const QString &)) {
        return [nome](const QVariant &v, int) { return nome(v.toString()); };
    };
    m_modelo->setFormato(Tipo, codigo(&financeiro::nomeTipoMovto));
    m_modelo->setFormato(Especie, codigo(&financeiro::nomeEspecie));
    m_modelo->setFormato(TipoPagador, codigo(&financeiro::nomeTipoPagador));
    for (int c : {Valor, Acrescimo, Desconto})
        m_modelo->setFormato(
            c, [](const QVariant &v, int) { return moeda(v); }, true);
    // Resultado arrives already in centavos (column resultado_centavos), so it is taken as an
    // integer, not converted from reais; a null cell converts to 0.
    m_modelo->setFormato(
        Resultado,
        [](const QVariant &v, int) { return money::formatAmount(Centavos(v.toLongLong())); }, true);
    kit::gradeDeConsulta(m_grade);
    m_grade->setModel(m_modelo);
    coluna->addWidget(m_grade, 1);
    connect(m_grade, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { escolher(index.row()); });

    // Below the list: the filter on the left, the totals on the right.
    auto *baixo = new QHBoxLayout;
    auto *filtros = new QVBoxLayout;
    auto *rotulo =
        new QLabel(QStringLiteral("Filtro (pode ser utilizado nome, apelido ou cpf)"), this);
    rotulo->setBuddy(m_filtro);
    filtros->addWidget(rotulo);
    filtros->addWidget(m_filtro);
    auto *periodos = new QGridLayout;
    const QString nomes[] = {QStringLiteral("Período de lançamento"),
                             QStringLiteral("Período de vencto"),
                             QStringLiteral("Período de pagamento")};
    // Six date fields on three rows, "from" in grid column 1 and "to" in column 3. m_datas[2p] is
    // the start and m_datas[2p+1] the end of period p, the order filtrar and documentoDaLista read
    // them in.
    for (int p = 0; p < 3; ++p) {
        periodos->addWidget(new QLabel(nomes[p], this), p, 0);
        for (int i = 0; i < 2; ++i) {
            auto *d = new QLineEdit(this);
            d->setInputMask(QStringLiteral("99/99/9999;_"));
            d->setFixedWidth(11 * d->fontMetrics().averageCharWidth() + 14);
            // The dialog filters this field's focus events; see eventFilter.
            d->installEventFilter(this);
            m_datas[2 * p + i] = d;
            periodos->addWidget(d, p, 1 + 2 * i);
        }
        periodos->addWidget(new QLabel(QStringLiteral("até"), this), p, 2);
    }
    periodos->setColumnStretch(4, 1);
    filtros->addLayout(periodos);
    filtros->addStretch();
    baixo->addLayout(filtros, 1);

    auto *caixaTotais = new QGroupBox(QStringLiteral("Totais dos lançamentos listados"), this);
    auto *totais = new QGridLayout(caixaTotais);
    totais->setHorizontalSpacing(16);
    totais->setVerticalSpacing(2);
    const QString cabecalhos[] = {QStringLiteral("Lançamentos"), QStringLiteral("Valor"),
                                  QStringLiteral("Resultado")};
    for (int c = 0; c < 3; ++c) {
        auto *l = new QLabel(cabecalhos[c], caixaTotais);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(l, 0, c + 1);
    }
    const QString linhasTotais[] = {QStringLiteral("Recebimentos em aberto"),
                                    QStringLiteral("Recebimentos quitados"),
                                    QStringLiteral("Pagamentos em aberto"),
                                    QStringLiteral("Pagamentos quitados"), QStringLiteral("Saldo")};
    // Five rows: open and settled receipts, open and settled payments, then the balance in bold.
    // m_celulasTotais[r][c] holds count, value and result of row r, the layout mostrarTotais fills
    // and textoTotal reads.
    for (int r = 0; r < 5; ++r) {
        auto *nome = new QLabel(linhasTotais[r], caixaTotais);
        totais->addWidget(nome, r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto *l = new QLabel(caixaTotais);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Each cell is at least as wide as a six-digit amount, so the box keeps its width as
            // totals grow up to that size.
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("R$ 000.000,00")));
            if (r == 4) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                nome->setFont(f);
            }
            m_celulasTotais[r][c] = l;
            totais->addWidget(l, r + 1, c + 1);
        }
    }
    baixo->addWidget(caixaTotais);
    coluna->addLayout(baixo);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    m_exporta = new QPushButton(QStringLiteral("Exporta CSV"), this);
    m_imprime = new QPushButton(QStringLiteral("Imprime"), this);
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    // No button becomes the default on focus, so Enter, which moves between fields, never presses
    // one.
    for (QPushButton *b : {m_exporta, m_imprime, m_fecha}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    coluna->addLayout(botoes);
    connect(m_exporta, &QPushButton::clicked, this, &TForm47::exportar);
    // The document is built at each click, so it prints the list and totals as they are at that
    // moment.
    connect(m_imprime, &QPushButton::clicked, this,
            [this] { Previa::mostrar(documentoDaLista(), this); });
    // Fecha rejects the dialog, so no entry is chosen; only escolher accepts.
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::reject);
    // The payer text refilters at every key; the date fields refilter on leaving instead, through
    // eventFilter.
    connect(m_filtro, &QLineEdit::textChanged, this, &TForm47::filtrar);
    // However the dialog ends, the model is cleared.
    connect(this, &QDialog::finished, m_modelo, &financeiro::ModeloFormatado::limpar);
    // Fills the totals cells from the still empty m_totais before any query has run.
    mostrarTotais();
    instalarEnterComoTab(this);
}

void TForm47::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Refilters at every show, not only the first, so a reopened dialog lists entries stored since
    // it was last open.
    filtrar();
    m_filtro->setFocus();
}

bool TForm47::eventFilter(QObject *watched, QEvent *event)
{
    // Typing starts at the first blank of an empty date, wherever it was clicked.
    auto vazia = [](const QLineEdit *d) {
        const QString t = d->text();
        return std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    };
    // A click in an empty masked field can leave the cursor where the click landed. The deferred
    // call runs after pending events and moves the cursor to the start. It checks again first, in
    // case focus moved on or a digit was typed meanwhile.
    if (event->type() == QEvent::FocusIn) {
        if (auto *d = qobject_cast<QLineEdit *>(watched); d && vazia(d))
            QTimer::singleShot(0, d, [d, vazia] {
                if (d->hasFocus() && vazia(d))
                    d->setCursorPosition(0);
            });
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus lost because the window was deactivated or a popup opened does not refilter, so
        // the message box filtrar opens for a refused date does not start another filtrar.
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            m_erroMostrado.clear(); // leaving a date field tells again what is wrong
            filtrar();
        }
    }
    // The event is passed on, so the field still handles its own focus.
    return QDialog::eventFilter(watched, event);
}

void TForm47::filtrar()
{
    // Model and totals are cleared first, so a refused date or an empty filter leaves an empty
    // list and zero totals.
    m_modelo->limpar();
    m_totais = {};
    // The fields' display text, mask blanks included, is what montarCondicoes parses.
    const financeiro::FiltroLancamentos filtro{
        m_filtro->text(),
        {m_datas[0]->displayText(), m_datas[1]->displayText()},
        {m_datas[2]->displayText(), m_datas[3]->displayText()},
        {m_datas[4]->displayText(), m_datas[5]->displayText()}};
    const auto condicoes = financeiro::montarCondicoes(filtro);
    using Situacao = financeiro::CondicoesLancamentos::Situacao;
    if (condicoes.situacao == Situacao::Invalida) {
        mostrarTotais();
        // An error is told only when it differs from the last one told. Typing in the payer field
        // with a bad date already entered therefore does not repeat the message at every key.
        if (condicoes.erro != m_erroMostrado) {
            m_erroMostrado = condicoes.erro;
            Mensagens::informar(condicoes.erro);
        }
        return;
    }
    // A valid filter forgets the last error, so the same mistake made again is told again.
    m_erroMostrado.clear();
    if (condicoes.situacao == Situacao::Pronta) {
        // A failure leaves the list empty, as an empty filter does.
        if (m_modelo->executar(financeiro::sqlListaLancamentos(condicoes.where), condicoes.valores)
                .isEmpty()) {
            // Totals are summed only when executar gave an empty result, and with the same
            // conditions as the list; if the sum fails, m_totais stays cleared.
            if (auto t = financeiro::somarLancamentos(condicoes))
                m_totais = *t;
        }
        const QString data = QStringLiteral("00/00/0000");
        const QString valor = QStringLiteral("R$ 00.000,00");
        const QString nome = QString(20, u'a');
        // One sample text per column, in Coluna order, sizes the grid: three dates, 20 letters for
        // classification and account, 30 letters for the payer and a five-digit amount for each
        // money column.
        financeiro::larguraColunas(
            m_grade, {QStringLiteral("000000"), data, data, QStringLiteral("Recebimento"), nome,
                      nome, QStringLiteral("Depósito"), data, QStringLiteral("Fornecedor"),
                      QString(30, u'a'), valor, valor, valor, valor});
    }
    mostrarTotais();
}

void TForm47::mostrarTotais()
{
    // The last line is the balance of what was listed: receipts less payments,
    // over the count of every entry listed.
    Parcela saldo = m_totais.geral;
    // Example: receipts of R$ 1.500,00 and payments of R$ 400,00 give a balance value of R$
    // 1.100,00, while the count stays that of geral, which also counts entries of neither type.
    saldo.valor = m_totais.recebimentos().valor - m_totais.pagamentos().valor;
    saldo.resultado = m_totais.recebimentos().resultado - m_totais.pagamentos().resultado;
    const Parcela partes[] = {m_totais.recebimentosAbertos, m_totais.recebimentosQuitados,
                              m_totais.pagamentosAbertos, m_totais.pagamentosQuitados, saldo};
    for (int r = 0; r < 5; ++r) {
        m_celulasTotais[r][0]->setText(QString::number(partes[r].quantidade));
        m_celulasTotais[r][1]->setText(money::formatAmount(partes[r].valor));
        m_celulasTotais[r][2]->setText(money::formatAmount(partes[r].resultado));
    }
}

// Reads the label, so it returns exactly what is on screen; linha must be 0 to 4 and coluna 0 to
// 2.
QString TForm47::textoTotal(int linha, int coluna) const
{
    return m_celulasTotais[linha][coluna]->text();
}

QStringList TForm47::titulos() const
{
    // Fixed here, not read from the model: an empty list (empty filter, a date refused) has
    // no columns, and its print and CSV still carry the headings.
    return {QStringLiteral("Registro"),      QStringLiteral("Dt Lançamento"),
            QStringLiteral("Dt Vencto"),     QStringLiteral("Tipo Movto"),
            QStringLiteral("Classificação"), QStringLiteral("Conta"),
            QStringLiteral("Espécie"),       QStringLiteral("Dt Pagto"),
            QStringLiteral("Tipo Pagador"),  QStringLiteral("Pagador"),
            QStringLiteral("Valor"),         QStringLiteral("Acréscimo"),
            QStringLiteral("Desconto"),      QStringLiteral("Resultado")};
}

QList<QStringList> TForm47::linhas() const
{
    // lerTudo runs before rowCount is taken, so the loop covers every row the model holds after
    // it.
    m_modelo->lerTudo();
    QList<QStringList> linhas;
    linhas.reserve(m_modelo->rowCount());
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < Colunas; ++c)
            linha << m_modelo->data(m_modelo->index(r, c)).toString();
        linhas << linha;
    }
    return linhas;
}

// The list as printed: what was asked under the title, the rows as shown
// and the totals of the box under the grid.
relatorio::Documento TForm47::documentoDaLista() const
{
    relatorio::Listagem l;
    l.titulo = QStringLiteral("Consulta Lançamentos");
    l.paisagem = true;
    for (int c = 0; c < Colunas; ++c) {
        // Id and the four money columns are right aligned; all others are left aligned.
        const bool numero =
            c == Id || c == Valor || c == Acrescimo || c == Desconto || c == Resultado;
        l.colunas.append({titulos().at(c), numero ? Qt::AlignRight : Qt::AlignLeft});
    }
    QStringList pedido;
    // The payer filter is shown trimmed; a filter of blanks only adds nothing.
    if (!m_filtro->text().trimmed().isEmpty())
        pedido << QStringLiteral("Pagador: %1").arg(m_filtro->text().trimmed());
    const QString periodos[] = {QStringLiteral("Lançamento"), QStringLiteral("Vencimento"),
                                QStringLiteral("Pagamento")};
    auto preenchida = [](const QLineEdit *e) {
        const QString texto = e->text();
        return std::any_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.isDigit(); });
    };
    for (int p = 0; p < 3; ++p) {
        const QLineEdit *de = m_datas[2 * p], *ate = m_datas[2 * p + 1];
        // A period is named only when both of its ends hold at least one digit. Example subtitle:
        // "Pagador: transportes · Lançamento de 01/03/2024 a 31/03/2024".
        if (preenchida(de) && preenchida(ate))
            pedido << QStringLiteral("%1 de %2 a %3").arg(periodos[p], de->text(), ate->text());
    }
    l.subtitulo = pedido.isEmpty() ? QStringLiteral("Todos os lançamentos")
                                   : pedido.join(QStringLiteral(" · "));
    l.linhas = linhas();
    const QString nomes[] = {QStringLiteral("Recebimentos em aberto"),
                             QStringLiteral("Recebimentos quitados"),
                             QStringLiteral("Pagamentos em aberto"),
                             QStringLiteral("Pagamentos quitados"), QStringLiteral("Saldo")};
    // Five closing rows, each Colunas cells wide and blank except for three cells: the label with
    // the count in the first, then value and result under their own columns. The texts come from
    // the box, so print and screen agree.
    for (int r = 0; r < 5; ++r) {
        QStringList f(Colunas);
        f[0] = QStringLiteral("%1: %2").arg(nomes[r], textoTotal(r, 0));
        f[Valor] = textoTotal(r, 1);
        f[Resultado] = textoTotal(r, 2);
        l.fecho.append(f);
    }
    return relatorio::listagem(l);
}

bool TForm47::exportarCsv(const QString &caminho, QString *erro)
{
    // Same titles and rows as the print, so the CSV matches the grid; csv::gravar reports failure
    // through erro.
    return csv::gravar(caminho, titulos(), linhas(), erro);
}

void TForm47::exportar()
{
    const QString caminho = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar lançamentos"), QStringLiteral("lancamentos.csv"),
        QStringLiteral("Planilha CSV (*.csv)"));
    // An empty path means the save dialog was cancelled.
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!exportarCsv(caminho, &erro))
        Mensagens::informar(erro);
}

void TForm47::escolher(int linha)
{
    // The id is read by column name; an invalid value leaves the dialog open and does nothing.
    const QVariant id = m_modelo->valorEm(linha, QStringLiteral("id"));
    if (!id.isValid())
        return;
    Dataset *ds = m_dm->tbllancamento;
    if (ds->rowOf(id.toInt()) < 0)
        ds->refresh(); // stored by another station since the dataset was read
    // locate makes the entry the current record of tbllancamento, the dataset the entry screen
    // edits.
    if (!ds->locate(id.toInt())) {
        Mensagens::informar(ds->lastError().isEmpty() ? QStringLiteral("Registro não encontrado!")
                                                      : ds->lastError());
        return;
    }
    // The model is cleared before accept; finished clears it as well, so either way no rows
    // remain.
    m_modelo->limpar();
    accept();
}

} // namespace navelo
