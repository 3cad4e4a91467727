/*
 * Dialogs that compute reports on demand and show, print or export them. TelaRelatorio lays out a
 * banner, a grid where each screen places its choices, and four footer buttons. Every button calls
 * the screen's calcular() again, so each output reflects the choices as they are at that moment.
 * calcular() turns the choices into a filter, asks navelo::relatorios for the report, and returns
 * a Conteudo: header and rows for the CSV, plus a function that builds the printed document only
 * when it is needed. TForm50 covers birthdays, TForm51 the filtered member list, and TForm52 one
 * member's situation; TForm52 takes its member from the session or the member table.
 */
#include "relatoriostelas.h"

#include "consulta.h"
#include "csv.h"
#include "datamodule.h"
#include "documentos.h"
#include "entercomotab.h"
#include "formkit.h"
#include "listagem.h"
#include "mensagens.h"
#include "previa.h"
#include "sessao.h"
#include "telas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace navelo {

namespace {

// A list report as the printed list and the same rows for the spreadsheet.
TelaRelatorio::Conteudo daListagem(relatorio::Listagem l)
{
    // The CSV header is the list's column captions, in the same order as the row cells.
    TelaRelatorio::Conteudo c;
    for (const relatorio::ColunaLista &col : l.colunas)
        c.titulos << col.titulo;
    // The rows must be copied before the lambda moves `l` away, or the CSV would get an empty
    // list. The document itself is built from the moved copy only when documento() is called.
    c.linhas = l.linhas;
    c.documento = [l = std::move(l)] { return relatorio::listagem(l); };
    return c;
}

QDateEdit *novaData(const QDate &data, QWidget *parent)
{
    // Shows dates in the same dd/MM/yyyy form the rest of the screens use for typed dates.
    auto *d = new QDateEdit(data, parent);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A list of a reference table's names, "Todos"/"Todas" first (id 0).
QComboBox *novaLista(const QString &todos, const QString &sql, QWidget *parent)
{
    auto *lista = new QComboBox(parent);
    lista->addItem(todos, 0);
    Consulta q(sql);
    for (const QVariantList &linha : q.linhas())
        lista->addItem(linha.value(1).toString(), linha.value(0).toInt());
    // Sizes the combo for about 22 characters, so a long name in the table does not widen the grid
    // column.
    lista->setMinimumContentsLength(22);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return lista;
}

} // namespace

TelaRelatorio::TelaRelatorio(TDM *dm, const QString &classe, const QString &titulo, QWidget *parent)
    : QDialog(parent), m_dm(dm)
{
    // The widget's object name is the class name with "TForm" changed to "Form": "TForm50" becomes
    // "Form50".
    setObjectName(QString(classe).replace(QStringLiteral("TForm"), QStringLiteral("Form")));
    setWindowTitle(titulo);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(titulo, this));
    m_escolhas = new QGridLayout;
    m_escolhas->setHorizontalSpacing(16);
    m_escolhas->setVerticalSpacing(8);
    coluna->addLayout(m_escolhas);
    coluna->addStretch(1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    m_visualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    m_pdf = new QPushButton(QStringLiteral("Gerar PDF"), this);
    m_csv = new QPushButton(QStringLiteral("Exportar CSV"), this);
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    // In a QDialog, an autoDefault button becomes the default when it has focus, so Enter would
    // click it. Turning this off keeps Enter from running a report or closing the dialog.
    for (QPushButton *b : {m_visualizar, m_pdf, m_csv, m_fecha}) {
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    coluna->addLayout(rodape);
    connect(m_visualizar, &QPushButton::clicked, this, &TelaRelatorio::visualizar);
    connect(m_pdf, &QPushButton::clicked, this, &TelaRelatorio::gerarPdf);
    connect(m_csv, &QPushButton::clicked, this, &TelaRelatorio::exportarCsv);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    instalarEnterComoTab(this);
}

void TelaRelatorio::visualizar()
{
    // A nullopt means calcular() has already told the person why, so no preview opens.
    if (const auto c = calcular())
        Previa::mostrar(c->documento(), this);
}

bool TelaRelatorio::gerarPdfEm(const QString &arquivo)
{
    // The report is computed afresh for the file. If the choices cannot be used, nothing is
    // written and false is returned without a second message.
    const auto c = calcular();
    if (!c)
        return false;
    QString erro;
    if (!relatorio::gravarPdf(c->documento(), arquivo, &erro)) {
        Mensagens::informar(erro);
        return false;
    }
    return true;
}

bool TelaRelatorio::exportarCsvEm(const QString &arquivo)
{
    const auto c = calcular();
    if (!c)
        return false;
    QString erro;
    if (!csv::gravar(arquivo, c->titulos, c->linhas, &erro)) {
        Mensagens::informar(erro);
        return false;
    }
    return true;
}

QString TelaRelatorio::perguntarArquivo(const QString &titulo, const QString &extensao,
                                        const QString &filtro)
{
    // Proposes the user's Documents folder plus the screen's name and the extension, for example
    // "socios.pdf". The dialog returns an empty string when cancelled.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(this, titulo,
                                        QDir(pasta).filePath(nomeDoArquivo() + extensao), filtro);
}

void TelaRelatorio::gerarPdf()
{
    const QString arquivo = perguntarArquivo(QStringLiteral("Gerar PDF"), QStringLiteral(".pdf"),
                                             QStringLiteral("PDF (*.pdf)"));
    // An empty name means the save dialog was cancelled, so nothing is computed.
    if (!arquivo.isEmpty())
        gerarPdfEm(arquivo);
}

void TelaRelatorio::exportarCsv()
{
    const QString arquivo = perguntarArquivo(QStringLiteral("Exportar CSV"), QStringLiteral(".csv"),
                                             QStringLiteral("Planilha CSV (*.csv)"));
    if (!arquivo.isEmpty())
        exportarCsvEm(arquivo);
}

// --- birthdays ---

TForm50::TForm50(TDM *dm, QWidget *parent)
    : TelaRelatorio(dm, QStringLiteral("TForm50"), QStringLiteral("Aniversários"), parent)
{
    // Defaults are the current month, or a period from today to 30 days ahead.
    const QDate hoje = QDate::currentDate();
    m_porMes = new QRadioButton(QStringLiteral("Do mês"), this);
    m_porPeriodo = new QRadioButton(QStringLiteral("Do período"), this);
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(m_porMes);
    grupo->addButton(m_porPeriodo);
    m_porMes->setChecked(true);
    m_mes = new QComboBox(this);
    for (int m = 1; m <= 12; ++m) {
        QString nome = documentos::nomeDoMes(m);
        // Capitalises the first letter of the month name for display. The item data keeps the
        // month number 1..12.
        nome[0] = nome[0].toUpper();
        m_mes->addItem(nome, m);
    }
    // Items were added for months 1..12 in order, so the index is the month minus one; March
    // selects index 2.
    m_mes->setCurrentIndex(hoje.month() - 1);
    m_de = novaData(hoje, this);
    m_ate = novaData(hoje.addDays(30), this);

    QGridLayout *g = escolhas();
    g->addWidget(m_porMes, 0, 0);
    g->addLayout(kit::comRotulo(QStringLiteral("Mês"), m_mes, this), 1, 0);
    // The "Do período" button spans columns 1 and 2, above both date fields.
    g->addWidget(m_porPeriodo, 0, 1, 1, 2);
    g->addLayout(kit::comRotulo(QStringLiteral("De"), m_de, this), 1, 1);
    g->addLayout(kit::comRotulo(QStringLiteral("Até"), m_ate, this), 1, 2);
    auto *nota = new QLabel(QStringLiteral("A idade é a da data de hoje. Um período pode "
                                           "passar do fim do ano e ter até um ano."),
                            this);
    nota->setWordWrap(true);
    g->addWidget(nota, 2, 0, 1, 3);
    g->setColumnStretch(3, 1);

    // Only the controls of the chosen mode can be edited. Connecting m_porMes alone is enough,
    // because the exclusive group toggles it whenever either button changes.
    auto ativar = [this] {
        m_mes->setEnabled(m_porMes->isChecked());
        m_de->setEnabled(m_porPeriodo->isChecked());
        m_ate->setEnabled(m_porPeriodo->isChecked());
    };
    connect(m_porMes, &QRadioButton::toggled, this, ativar);
    // Called once so the initial state matches the checked "Do mês" button.
    ativar();
    resize(560, 260);
}

std::optional<TelaRelatorio::Conteudo> TForm50::calcular()
{
    relatorios::FiltroAniversarios f;
    // In month mode the dates stay null. In period mode `mes` is 0, which tells aniversarios to
    // use the dates.
    if (m_porMes->isChecked())
        f.mes = m_mes->currentData().toInt();
    else
        f = {0, m_de->date(), m_ate->date()};
    QString erro;
    // Ages are computed for the day the button is pressed, not the day the screen was opened.
    auto l = relatorios::aniversarios(f, QDate::currentDate(), &erro);
    if (!l) {
        Mensagens::informar(erro);
        return std::nullopt;
    }
    return daListagem(std::move(*l));
}

QString TForm50::nomeDoArquivo() const
{
    // The month is zero-padded, so March gives "aniversarios-03". A period gives both dates in
    // yyyy-MM-dd, joined by "-a-".
    return m_porMes->isChecked() ? QStringLiteral("aniversarios-%1")
                                       .arg(m_mes->currentData().toInt(), 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("aniversarios-%1-a-%2")
                                       .arg(m_de->date().toString(QStringLiteral("yyyy-MM-dd")),
                                            m_ate->date().toString(QStringLiteral("yyyy-MM-dd")));
}

// --- the member list ---

TForm51::TForm51(TDM *dm, QWidget *parent)
    : TelaRelatorio(dm, QStringLiteral("TForm51"), QStringLiteral("Relação de Sócios"), parent)
{
    // Ordering by name and then id keeps rows with the same name in a stable order.
    m_tipo = novaLista(QStringLiteral("Todos"),
                       QStringLiteral("select id, tiposocio from tiposocio order by tiposocio, id"),
                       this);
    m_localidade = novaLista(
        QStringLiteral("Todas"),
        QStringLiteral("select id, localidade from localidade order by localidade, id"), this);
    m_cidade = novaLista(QStringLiteral("Todas"),
                         QStringLiteral("select id, cidade from cidade order by cidade, id"), this);
    // Uses masked line edits rather than QDateEdit, because a date field here may be left blank to
    // leave that side of the period open.
    auto data = [this] {
        auto *d = new QLineEdit(this);
        // An untouched field still holds the slashes of the mask, which is why filtro() looks for
        // digits rather than empty text.
        d->setInputMask(QStringLiteral("99/99/9999;_"));
        d->setFixedWidth(11 * d->fontMetrics().averageCharWidth() + 14);
        return d;
    };
    m_de = data();
    m_ate = data();
    m_categoria = new QComboBox(this);
    // Empty data stands for "any", as FiltroSocios expects for categoria and embarcado.
    m_categoria->addItem(QStringLiteral("Todas"), QString());
    m_categoria->addItem(QStringLiteral("Artesanal"), QStringLiteral("A"));
    m_categoria->addItem(QStringLiteral("Profissional"), QStringLiteral("P"));
    m_atuacao = new QComboBox(this);
    m_atuacao->addItem(QStringLiteral("Todas"), QString());
    m_atuacao->addItem(QStringLiteral("Embarcado"), QStringLiteral("E"));
    m_atuacao->addItem(QStringLiteral("Desembarcado"), QStringLiteral("D"));

    QGridLayout *g = escolhas();
    g->addLayout(kit::comRotulo(QStringLiteral("Tipo de sócio"), m_tipo, this), 0, 0);
    g->addLayout(kit::comRotulo(QStringLiteral("Localidade"), m_localidade, this), 0, 1);
    g->addLayout(kit::comRotulo(QStringLiteral("Cidade"), m_cidade, this), 0, 2);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(m_de);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(m_ate);
    periodo->addStretch();
    auto *rotulo = new QLabel(QStringLiteral("Período de cadastro"), this);
    rotulo->setBuddy(m_de);
    auto *celula = new QVBoxLayout;
    celula->setSpacing(2);
    celula->addWidget(rotulo);
    celula->addLayout(periodo);
    g->addLayout(celula, 1, 0);
    g->addLayout(kit::comRotulo(QStringLiteral("Categoria do pescador"), m_categoria, this), 1, 1);
    g->addLayout(kit::comRotulo(QStringLiteral("Forma de atuação"), m_atuacao, this), 1, 2);
    auto *nota = new QLabel(
        QStringLiteral("Escolhas em branco ou \"Todos\" não filtram; as demais valem juntas."),
        this);
    g->addWidget(nota, 2, 0, 1, 3);
    resize(720, 280);
}

std::optional<relatorios::FiltroSocios> TForm51::filtro()
{
    relatorios::FiltroSocios f;
    f.tipo = m_tipo->currentData().toInt();
    f.localidade = m_localidade->currentData().toInt();
    f.cidade = m_cidade->currentData().toInt();
    f.categoria = m_categoria->currentData().toString();
    f.embarcado = m_atuacao->currentData().toString();
    // A blank date leaves that side of the period open.
    const std::pair<QLineEdit *, QDate *> datas[] = {{m_de, &f.cadastroDe},
                                                     {m_ate, &f.cadastroAte}};
    for (const auto &[campo, data] : datas) {
        const QString texto = campo->text();
        // A field with no digit counts as blank and leaves its date null. Any typed digit makes
        // the whole text subject to validation.
        if (std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); }))
            continue;
        *data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // A partly typed date such as "12/03/" or an impossible day fails to parse. The person is
        // told, focus returns to the field, and no filter is returned.
        if (!data->isValid()) {
            Mensagens::informar(QStringLiteral("Data de cadastro inválida: %1").arg(texto));
            campo->setFocus();
            return std::nullopt;
        }
    }
    return f;
}

std::optional<TelaRelatorio::Conteudo> TForm51::calcular()
{
    // filtro() has already explained a bad date, so nothing more is shown here.
    const auto f = filtro();
    if (!f)
        return std::nullopt;
    QString erro;
    auto l = relatorios::socios(*f, &erro);
    if (!l) {
        Mensagens::informar(erro);
        return std::nullopt;
    }
    return daListagem(std::move(*l));
}

QString TForm51::nomeDoArquivo() const
{
    return QStringLiteral("socios");
}

// --- a member's situation ---

TForm52::TForm52(TDM *dm, QWidget *parent)
    : TelaRelatorio(dm, QStringLiteral("TForm52"), QStringLiteral("Situação do Sócio"), parent)
{
    // The name is display-only and skipped by focus movement. The member changes only through
    // "Busca" or when the screen is shown.
    m_nome = new QLineEdit(this);
    m_nome->setReadOnly(true);
    m_nome->setFocusPolicy(Qt::NoFocus);
    m_nome->setMinimumWidth(360);
    m_busca = new QPushButton(QStringLiteral("Busca"), this);
    m_busca->setAutoDefault(false);
    // After the search screen, the member is reread with aposBusca true, so the member in
    // sessao().id_socio is taken if the table has it.
    connect(m_busca, &QPushButton::clicked, this, [this] {
        Telas::abrir(QStringLiteral("TForm20"));
        mostrarSocio(true);
    });
    QGridLayout *g = escolhas();
    g->addWidget(new QLabel(QStringLiteral("Sócio"), this), 0, 0, 1, 2);
    g->addWidget(m_nome, 1, 0);
    g->addWidget(m_busca, 1, 1);
    auto *nota = new QLabel(QStringLiteral("Documentos e dados que faltam, mensalidades e serviços "
                                           "com vencimento, e os registros do sócio."),
                            this);
    nota->setWordWrap(true);
    g->addWidget(nota, 2, 0, 1, 2);
    g->setColumnStretch(0, 1);
    resize(560, 220);
}

void TForm52::showEvent(QShowEvent *event)
{
    // Rereads the member every time the dialog is shown, so reopening it follows the member handed
    // over in the session.
    TelaRelatorio::showEvent(event);
    mostrarSocio(false);
}

// The member handed over, else (opened from the menu) the current member
// row; after "Busca" closed without a choice the member shown stays.
void TForm52::mostrarSocio(bool aposBusca)
{
    // Without a data module, an open table or browse mode, the member shown and m_id stay as they
    // are.
    Dataset *socio = dm() ? dm()->tblsocio : nullptr;
    if (!socio || !socio->isOpen() || !socio->checkBrowseMode())
        return;
    // The session's member wins. Otherwise, except after Busca, the table's current row is used.
    // After a Busca that found nothing, the earlier m_id is kept.
    if (socio->locate(sessao().id_socio)) {
        m_id = sessao().id_socio;
    } else if (!aposBusca && !socio->isEmpty()) {
        m_id = socio->value(QStringLiteral("id")).toInt();
    }
    // Looks up m_id again to read its name; a member that cannot be found clears the field.
    if (m_id != 0 && socio->locate(m_id))
        m_nome->setText(socio->value(QStringLiteral("nome")).toString());
    else
        m_nome->clear();
}

std::optional<TelaRelatorio::Conteudo> TForm52::calcular()
{
    // Set in advance so that m_id 0 reports "Sócio não identificado!" without querying. situacao()
    // replaces it with its own message when it fails.
    QString erro = QStringLiteral("Sócio não identificado!");
    const auto s =
        m_id == 0 ? std::nullopt : relatorios::situacao(m_id, QDate::currentDate(), &erro);
    if (!s) {
        Mensagens::informar(erro);
        return std::nullopt;
    }
    Conteudo c;
    c.titulos = relatorios::titulosCsvSituacao();
    c.linhas = relatorios::linhasCsvSituacao(*s);
    // Captures the optional by value, so the printed page is built later from the same Situacao as
    // the CSV rows.
    c.documento = [s] { return relatorios::documentoSituacao(*s); };
    return c;
}

QString TForm52::nomeDoArquivo() const
{
    // The name carries the member id, for example "situacao-socio-42".
    return QStringLiteral("situacao-socio-%1").arg(m_id);
}

} // namespace navelo
