/*
 * Builds the main window and runs the program's start-up. The constructor registers screen
 * factories with Telas and installs the two update steps as replaceable functions. It then builds
 * the header band, the menu bar and six tool bars from one Entrada table, and seven status panels.
 * The first show posts iniciar() to the event loop. iniciar checks the stored password, runs the
 * migration window, reads Redu.ini in mudapele, opens the database and tables in abrebase and runs
 * the reference-tables window. It may then update over the network, asks for login and enables the
 * settings only for type "A". A start-up step that fails ends the program through
 * encerrarPrograma.
 */
#include "mainwindow.h"

#include "aboutscreen.h"
#include "apppaths.h"
#include "connectionsettings.h"
#include "datamodule.h"
#include "deployment.h"
#include "entercomotab.h"
#include "errorlog.h"
#include "fileversion.h"
#include "folderupdate.h"
#include "inifile.h"
#include "loginscreen.h"
#include "mensagens.h"
#include "migrationwindow.h"
#include "networkupdate.h"
#include "parametersscreen.h"
#include "protectedsecret.h"
#include "referencetableswindow.h"
#include "sessao.h"
#include "shellicons.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdocumentos.h"
#include "telasfinanceiro.h"
#include "telassocios.h"
#include "updatesettings.h"
#include "usersscreen.h"
#include "waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace navelo {

// Set by the constructor and cleared by the destructor, but only while it still points at that
// window.
TForm1 *Form1 = nullptr;

namespace {

// What executar checks before it opens a screen: nothing, at least one member, or at least one
// bank.
enum class Checagem
{
    Nenhuma,
    Socio,
    Banco
};

// The update steps report through the shared wait window and the message box.
AvisosAtualizacao avisosDaJanela(QWidget *owner)
{
    // mostrarEspera reuses an open wait window or opens one owned by owner. The progress callbacks
    // do nothing while no wait window is open, and fecharEspera destroys it.
    AvisosAtualizacao a;
    a.mostrarEspera = [owner](const QString &m) {
        if (frmatualizando)
            frmatualizando->SetMessage(m);
        else
            Tfrmatualizando::mostrar(owner, m);
    };
    a.iniciarProgresso = [](int maximo) {
        if (!frmatualizando)
            return;
        frmatualizando->progressBar()->setRange(0, maximo);
        frmatualizando->progressBar()->setValue(0);
        frmatualizando->progressBar()->show();
    };
    a.progresso = [](const ProgressoDownload &p) {
        if (!frmatualizando)
            return;
        frmatualizando->linha1()->setText(p.porcentagem);
        frmatualizando->linha2()->setText(p.transmitidos);
        frmatualizando->progressBar()->setValue(p.posicao);
    };
    a.fecharEspera = [] { Tfrmatualizando::destruir(); };
    a.informar = [](const QString &m) { Mensagens::informar(m); };
    return a;
}

// Shown on entries whose screen is not part of this build yet.
const QString kEmBreve = QStringLiteral("Disponível em breve");

// The union name as shown: the placeholder the creation script leaves asks for
// the parameters screen, so it is left out while that screen cannot be opened.
QString nomeVisivel(const QString &nome, const QAction *parametros)
{
    // With the name equal to kNomeEntidadeProvisorio and the "Configurações/Parâmetros" action
    // disabled, the result is empty. With the action enabled or missing, or with any other name,
    // the name is returned unchanged.
    const bool provisorio = nome == kNomeEntidadeProvisorio;
    return provisorio && parametros && !parametros->isEnabled() ? QString() : nome;
}

// A status-bar panel of fixed width: a text wider than the panel ends in "…"
// and shows whole as the panel's tooltip. text() is always the whole text.
class PainelStatus : public QLabel
{
public:
    using QLabel::QLabel;

    // Compares the width of the whole text with the text area, which is the contents rectangle
    // less 3 pixels on each side.
    bool cortado() const { return fontMetrics().horizontalAdvance(text()) > areaTexto().width(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        drawFrame(&p);
        const QRect area = areaTexto();
        // Draws the text cut to the area with "…"; the label's own text is never changed.
        style()->drawItemText(&p, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, area.width()),
                              foregroundRole());
    }

    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip) {
            // A tooltip appears only when the text is cut, and otherwise any tooltip showing is
            // hidden. The event counts as handled either way, so QLabel's own tooltip never
            // appears.
            if (cortado())
                QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(e);
    }

private:
    QRect areaTexto() const { return contentsRect().adjusted(3, 0, -3, 0); }
};

} // namespace

// One line of the navigation: where it sits in the menu bar and on which tool
// bar, what it opens and what it checks first.
struct TForm1::Entrada
{
    QString menu{};    // "Cadastros/Diversos/Cidades"; empty: no menu entry
    QString barra{};   // "MenuC"; empty: no tool-bar button
    QString legenda{}; // caption of the tool-bar button
    QString figura{};  // picture name
    QString classe{};  // screen class; empty: opens nothing
    // checaMenu applies when the entry is used from the menu bar, checaBarra when it is used from
    // its tool-bar button.
    Checagem checaMenu = Checagem::Nenhuma;
    Checagem checaBarra = Checagem::Nenhuma;
    QString mensagem{};   // member-check message
    bool modulo1 = false; // sets imodulo = 1 before opening
    // The menu entry is hidden but still exists, and it can still be disabled like any other.
    bool oculto = false;
};

// An empty folder means the executable's folder. A trailing "/" is added, so file names can be
// appended directly, as in m_pasta + "Redu.ini".
TForm1::TForm1(const QString &pasta, QWidget *parent)
    : QMainWindow(parent), m_pasta(pasta.isEmpty() ? ObterDiretorioDoExecutavel() : pasta)
{
    if (!m_pasta.endsWith(u'/'))
        m_pasta += u'/';
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(
        QStringLiteral("Navelo - Sistema de Gestão de Associações e Sindicatos de Pescadores"));
    setWindowIcon(iconeShell(QStringLiteral("navelo")));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    resize(1319, 825);
    // Centres the 1319 by 825 window in the primary screen's available area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Telas::setDono(this);
    // The factory also stores the new screen in the global Form24.
    Telas::registrar(QStringLiteral("TForm24"), [](QWidget *dono) -> QDialog * {
        Form24 = new TForm24(dono);
        return Form24;
    });
    // DM is read when the screen is opened, not now, so the screen gets the data module that
    // abrebase created later.
    Telas::registrar(QStringLiteral("TForm25"),
                     [](QWidget *dono) -> QDialog * { return new TForm25(DM, dono); });
    // The parameters screen reports a new logo size straight to redimensionarLogo while Form1
    // exists.
    Telas::registrar(QStringLiteral("TForm26"), [](QWidget *dono) -> QDialog * {
        auto *tela = new TForm26(DM, dono);
        if (Form1)
            connect(tela, &TForm26::tamanhoLogoMudou, Form1, &TForm1::redimensionarLogo);
        return tela;
    });
    registrarTelasSocios();
    registrarTelasCobranca();
    registrarTelasFinanceiro();
    registrarTelasDocumentos();

    // Both update steps return true when the program must stop because an update has taken over.
    // mudapele and iniciar skip a step that is empty.
    atualizacaoPasta = [](TForm1 &f) {
        return AtualizarExecutavel(f.pasta(), f.caminhoatualizado, avisosDaJanela(&f)) !=
               ResultadoAtualizacao::Continuar;
    };
    atualizacaoRede = [](TForm1 &f) {
        IniFile ini(f.pasta() + QStringLiteral("Redu.ini"));
        // Kept until the program ends: the new program starts after it.
        f.m_atualizacao =
            std::make_unique<AtualizacaoRede>(lerConfiguracaoAtualizacao(ini), avisosDaJanela(&f));
        f.m_atualizacao->setPastaDoPrograma(f.pasta());
        const ResultadoAtualizacao r = f.m_atualizacao->executar();
        // The total size is copied from the update whatever the outcome.
        f.FnTamanhoTotal = f.m_atualizacao->FnTamanhoTotal();
        // On Reiniciar the new program is started here. The step then returns true, so iniciar
        // stops and this program ends.
        if (r == ResultadoAtualizacao::Reiniciar)
            f.m_atualizacao->iniciarNovoPrograma();
        return r != ResultadoAtualizacao::Continuar;
    };

    montarCabecalho();
    montarMenus();

    auto *status = statusBar();
    // Seven panels, numbered 1 to 7 through painel(). iniciar fills 1, 2 and 7 with fixed texts, 5
    // with the user and 6 with the union name.
    for (int width : {200, 200, 150, 150, 150, 250, 150}) {
        auto *panel = new PainelStatus(this);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        status->addWidget(panel);
        m_paineis << panel;
    }
    instalarEnterComoTab(this);
}

// Screens and the wait window are freed before the data module they may use, and the main
// connection is closed only after the module that used it is gone.
TForm1::~TForm1()
{
    Tfrmatualizando::destruir();
    Telas::liberarTodas();
    delete m_dm;
    m_dm = nullptr;
    // The global is cleared, so no code reaches the deleted module through DM.
    if (DM && !m_dm)
        DM = nullptr;
    // With false the existing connection is only looked up and closed, never opened.
    QSqlDatabase::database(kConexaoPrincipal, false).close();
    if (Form1 == this)
        Form1 = nullptr;
}

// Each header label is stored in m_cabecalho under the name of a parameters field, and
// atualizarCabecalho fills every label from that field.
void TForm1::montarCabecalho()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *band = new QFrame(central);
    band->setObjectName(QStringLiteral("cabecalho"));
    band->setFixedHeight(177);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("#cabecalho { background: #c0c0c0; } "
                                       "#cabecalho QLabel { color: #1d1d1d; }"));
    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(28);

    auto *nome = new QLabel(band);
    QFont nf(QStringLiteral("Tahoma"));
    nf.setPixelSize(17);
    nf.setBold(true);
    nome->setFont(nf);
    nome->setStyleSheet(QStringLiteral("color: navy;"));
    m_cabecalho.insert(QStringLiteral("sindicato"), nome);
    grid->addWidget(nome, 0, 0, 1, 3);

    // Each value sits under its bold caption and can be selected with the mouse.
    auto campo = [&](const QString &legenda, const QString &chave, int row, int col) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        auto *caption = new QLabel(legenda, band);
        QFont cf = caption->font();
        cf.setBold(true);
        caption->setFont(cf);
        auto *value = new QLabel(band);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_cabecalho.insert(chave, value);
        box->addWidget(caption);
        box->addWidget(value);
        grid->addLayout(box, row, col);
    };
    campo(QStringLiteral("CNPJ nº"), QStringLiteral("cnpj"), 1, 0);
    campo(QStringLiteral("Telefone"), QStringLiteral("telefone"), 1, 1);
    // The union's own e-mail address.
    campo(QStringLiteral("E-mail"), QStringLiteral("mailadmin"), 1, 2);
    campo(QStringLiteral("Presidente"), QStringLiteral("presidente"), 2, 0);
    // Column 3 takes the spare width, which pushes the logo in column 4 to the right edge.
    grid->setColumnStretch(3, 1);

    m_logo = new QLabel(band);
    m_logo->setFixedSize(401, 136);
    m_logo->setScaledContents(true);
    m_logo->setFrameShape(QFrame::NoFrame);
    // The logo spans rows 0 to 2. Its fixed size is changed later by redimensionarLogo.
    grid->addWidget(m_logo, 0, 4, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(band);

    auto *strip = new QFrame(central);
    strip->setFixedHeight(8);
    // Painted from the palette, so that a style chosen later recolours it.
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(QPalette::Highlight);
    column->addWidget(strip);
    // The tool bars go under the strip (montarMenus adds them), then empty space.
    m_barras = column;
    setCentralWidget(central);
}

// Runs on every change of the parameters dataset and does nothing while there is no data module.
// Each header label gets the displayText of the field named by its key, and then the union name
// passes through nomeVisivel.
void TForm1::atualizarCabecalho()
{
    if (!m_dm)
        return;
    Dataset *p = m_dm->tblparametros;
    for (auto it = m_cabecalho.cbegin(); it != m_cabecalho.cend(); ++it)
        it.value()->setText(p->displayText(it.key()));
    QLabel *nome = m_cabecalho.value(QStringLiteral("sindicato"));
    nome->setText(nomeVisivel(nome->text(), acao(QStringLiteral("Configurações/Parâmetros"))));
    // A name saved on the parameters screen shows at once in the status bar too.
    if (m_statusPronto)
        painel(6)->setText(nome->text());
    QPixmap logo;
    // Data that cannot be decoded leaves a null pixmap, which clears the picture.
    logo.loadFromData(p->value(QStringLiteral("logo")).toByteArray());
    m_logo->setPixmap(logo);
}

// Everything comes from the entradas table: a menu path creates nested menus, and a tool-bar name
// with a caption creates a button. Both routes call executar with the same entry and differ only
// in which check applies.
void TForm1::montarMenus()
{
    const QString nenhuma = QStringLiteral("Nenhuma sócio cadastrado!");
    // The second wording is the one the office has always seen on these entries.
    const QString nednhuma = QStringLiteral("Nednhuma sócio cadastrado!");
    const QList<Entrada> entradas = {
        {"Cadastros/Bancos", "MenuC", "Bancos", "bancos", "TForm22"},
        {"Cadastros/Diversos/Cidades", {}, {}, {}, "TForm13"},
        {"Cadastros/Diversos/Locais de Trabalho", {}, {}, {}, "TForm15"},
        {"Cadastros/Diversos/Localidades Atendimento", {}, {}, {}, "TForm11"},
        {"Cadastros/Diversos/Nacionalidades", {}, {}, {}, "TForm12"},
        {"Cadastros/Diversos/Profissões", {}, {}, {}, "TForm14"},
        {"Cadastros/Diversos/Tabela de serviços", {}, {}, {}, "TForm19"},
        {"Cadastros/Diversos/Tipo de Embarcação", {}, {}, {}, "TForm18"},
        {"Cadastros/Diversos/Tipos de Sócio", {}, {}, {}, "TForm16"},
        {"Cadastros/Fornecedores", "MenuC", "Fornecedores", "fornecedores", "TForm30"},
        {"Cadastros/Médicos", "MenuC", "Médicos", "medico", "TForm7"},
        {"Cadastros/PIX", "MenuC", "PIX", "pix", "TForm27", Checagem::Nenhuma, Checagem::Banco},
        {"Cadastros/Sócios", "MenuC", "Sócios", "pescadores", "TForm10"},
        {"Cadastros/Advogados",
         {},
         {},
         {},
         "TForm9",
         Checagem::Nenhuma,
         Checagem::Nenhuma,
         {},
         false,
         true},
        {"Financeiro/Gera Boleto",
         "MenuF",
         "Gera Boleto",
         "boleto60",
         "TForm29",
         Checagem::Banco,
         Checagem::Banco,
         {},
         true},
        {"Financeiro/Gera PIX",
         "MenuF",
         "Gera PIX",
         "pix",
         "TForm28",
         Checagem::Banco,
         Checagem::Banco,
         {},
         true},
        {"Financeiro/Lançamentos Financeiros", "MenuF", "Lançamentos", "areceber", "TForm46"},
        {"Financeiro/Plano de Contas", "MenuF", "Plano Contas", "planocontas", "TForm23"},
        {{}, "MenuF", "Patrimônio", "patrimonio", "TForm49"},
        {"Declarações e Certificados/Autodeclaração", "MenuD", "Autodeclaração", "autodeclara",
         "TForm39", Checagem::Socio, Checagem::Socio, nenhuma},
        {"Declarações e Certificados/Carteira de Sócio", "MenuD", "Carteira de Sócio",
         "carteirasocio", "TForm48", Checagem::Socio, Checagem::Socio, nednhuma},
        {"Declarações e Certificados/Declaração de Residência", "MenuD", "Declaração de Residência",
         "atestado", "TForm40", Checagem::Socio, Checagem::Socio, nenhuma},
        {"Declarações e Certificados/Declaração de Filiação", "MenuD", "Declaração de Filiação",
         "atividade", "TForm41", Checagem::Socio, Checagem::Socio, nenhuma},
        {"Declarações e Certificados/Licença de Pescador", "MenuD", "Licença Pescador", "renda",
         "TForm44", Checagem::Socio, Checagem::Socio, nednhuma},
        {"Declarações e Certificados/Requerimento SDPA", "MenuD", "Requerimento SDPA", "defeso",
         "TForm42", Checagem::Socio, Checagem::Socio, nednhuma},
        {"Declarações e Certificados/Termo de Representação", "MenuD", "Termo de Representação",
         "termo", "TForm45", Checagem::Socio, Checagem::Socio, nenhuma},
        {"Consultas e Relatórios/Aniversários", "MenuR", "Aniversários", "aniversario", "TForm50",
         Checagem::Nenhuma, Checagem::Socio, nednhuma},
        {"Consultas e Relatórios/Sócios", {}, {}, {}, "TForm51"},
        {"Consultas e Relatórios/Situação do Sócio", "MenuR", "Situação Sócio", "situacao",
         "TForm52", Checagem::Nenhuma, Checagem::Socio, nenhuma},
        {"Configurações/Cadastro de PIX", {}, {}, {}, "TForm27"},
        {"Configurações/Cadastro de Usuários", "MenuP", "Usuários", "usuarios", "TForm25"},
        {"Configurações/Parâmetros", "MenuP", "Parâmetros", "parametros", "TForm26"},
        {"Configurações/Sobre", "MenuP", "Sobre", "sobre", "TForm24"},
    };

    // Menu bar.
    QHash<QString, QMenu *> menus;
    // Creates each level of a slash path once, keyed by the path up to that level. For example,
    // "Cadastros/Diversos" uses the keys "Cadastros" and "Cadastros/Diversos", and the deepest
    // menu is returned.
    auto menuDe = [&](const QString &caminho) {
        QMenu *parent = nullptr;
        QString acc;
        for (const QString &parte : caminho.split(u'/')) {
            acc = acc.isEmpty() ? parte : acc + u'/' + parte;
            if (!menus.contains(acc))
                menus.insert(acc, parent ? parent->addMenu(parte) : menuBar()->addMenu(parte));
            parent = menus.value(acc);
        }
        return parent;
    };
    // The top menus are created first, in this order, so the menu-bar order does not depend on the
    // entry table.
    for (const char *top : {"Cadastros", "Financeiro", "Declarações e Certificados",
                            "Consultas e Relatórios", "Configurações"})
        menuDe(QString::fromUtf8(top));
    menuConfiguracoes = menus.value(QStringLiteral("Configurações"));

    // Tool bars: the main one and the five categories.
    auto novaBarra = [this](const QString &nome, int largura) {
        auto *bar = new QToolBar(nome, this);
        bar->setObjectName(nome);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(60, 60));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The smallest width botao gives each button on this bar.
        bar->setProperty("larguraBotao", largura);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        // The platform's normal face, a point smaller but never under 8 pt; a
        // caption wider than the fixed button width ends in "…" (see botao).
        QFont small = QApplication::font(bar);
        // pointSizeF is not positive when the font is sized in pixels; such a font is kept
        // unchanged.
        if (small.pointSizeF() > 0)
            small.setPointSizeF(qMax(8.0, small.pointSizeF() - 1));
        bar->setFont(small);
        m_barras->addWidget(bar);
        // Every bar starts hidden; mostraMenu shows them, and iniciar shows the main one.
        bar->hide();
        return bar;
    };
    MenuPrincipal = novaBarra(QStringLiteral("MenuPrincipal"), 112);
    MenuC = novaBarra(QStringLiteral("MenuC"), 73);
    MenuF = novaBarra(QStringLiteral("MenuF"), 70);
    MenuD = novaBarra(QStringLiteral("MenuD"), 129);
    MenuR = novaBarra(QStringLiteral("MenuR"), 76);
    MenuP = novaBarra(QStringLiteral("MenuP"), 67);
    // The stretch after the bars keeps them at the top of the central area.
    m_barras->addStretch(1);
    const QHash<QString, QToolBar *> barras = {{QStringLiteral("MenuC"), MenuC},
                                               {QStringLiteral("MenuF"), MenuF},
                                               {QStringLiteral("MenuD"), MenuD},
                                               {QStringLiteral("MenuR"), MenuR},
                                               {QStringLiteral("MenuP"), MenuP}};
    auto botao = [this](QToolBar *bar, const QString &legenda, const QString &figura) {
        QAction *a = bar->addAction(iconeShell(figura), legenda);
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a))) {
            b->setFont(bar->font()); // the application style sheet does not pass it down
            // The bar's button width, widened where a caption would not fit whole; only a
            // caption wider than a third of the screen still ends in "…".
            const int largura = qBound(bar->property("larguraBotao").toInt(),
                                       b->fontMetrics().horizontalAdvance(legenda) + 12, 400);
            // For example, on MenuP with its minimum of 67, a caption 80 pixels wide gives 92, and
            // a caption 500 pixels wide is capped at 400 and cut to 392.
            b->setFixedSize(largura, 80);
            b->setAutoRaise(true);
            // The button shows the icon text; text and tooltip keep the whole caption.
            a->setIconText(b->fontMetrics().elidedText(legenda, Qt::ElideRight, largura - 8));
        }
        // Buttons are keyed as "bar/caption", such as "MenuC/Bancos", while menu entries use their
        // path. Both are looked up through acao().
        m_acoes.insert(bar->objectName() + u'/' + legenda, a);
        return a;
    };

    // The menu-bar categories show their tool bars.
    const QList<QPair<QString, QToolBar *>> categorias = {
        {QStringLiteral("Cadastros"), MenuC},
        {QStringLiteral("Financeiro"), MenuF},
        {QStringLiteral("Declarações e Certificados"), MenuD},
        {QStringLiteral("Consultas e Relatórios"), MenuR},
        {QStringLiteral("Configurações"), MenuP}};
    for (const auto &[nome, bar] : categorias) {
        QToolBar *target = bar;
        // Opening a top menu also switches the tool bar to that category.
        connect(menus.value(nome), &QMenu::aboutToShow, this,
                [this, target] { mostraMenu(target); });
    }

    // Main tool bar.
    const QList<QPair<QString, QPair<QString, QToolBar *>>> principais = {
        {QStringLiteral("Cadastros"), {QStringLiteral("cadastro"), MenuC}},
        {QStringLiteral("Financeiro"), {QStringLiteral("financeiro"), MenuF}},
        {QStringLiteral("Consultas"), {QStringLiteral("consultas"), MenuR}},
        {QStringLiteral("Relações/Declarações"), {QStringLiteral("declara"), MenuD}},
        {QStringLiteral("Configurações"), {QStringLiteral("configura"), MenuP}}};
    for (const auto &[legenda, alvo] : principais) {
        QAction *a = botao(MenuPrincipal, legenda, alvo.first);
        QToolBar *target = alvo.second;
        // The main bar's buttons only switch the category bar. The settings button is kept so that
        // aplicarTipoUsuario can disable it.
        connect(a, &QAction::triggered, this, [this, target] { mostraMenu(target); });
        if (target == MenuP)
            botaoConfiguracoes = a;
    }
    QAction *sair = botao(MenuPrincipal, QStringLiteral("Sair"), QStringLiteral("sair"));
    connect(sair, &QAction::triggered, this, &TForm1::sairDeTudo);

    // Category buttons in their order, then the menu entries.
    const QHash<QString, QStringList> ordem = {
        {QStringLiteral("MenuC"), {"PIX", "Bancos", "Fornecedores", "Médicos", "Sócios"}},
        {QStringLiteral("MenuF"),
         {"Plano Contas", "Lançamentos", "Patrimônio", "Gera PIX", "Gera Boleto"}},
        {QStringLiteral("MenuD"),
         {"Autodeclaração", "Carteira de Sócio", "Declaração de Residência",
          "Declaração de Filiação", "Licença Pescador", "Requerimento SDPA",
          "Termo de Representação"}},
        {QStringLiteral("MenuR"), {"Aniversários", "Situação Sócio"}},
        {QStringLiteral("MenuP"), {"Parâmetros", "Usuários", "Sobre"}}};
    // ordem alone sets each bar's button order. A listed caption with no matching entry adds
    // nothing, and an entry whose caption is not listed gets no button.
    for (auto it = ordem.cbegin(); it != ordem.cend(); ++it) {
        for (const QString &legenda : it.value()) {
            for (const Entrada &e : entradas) {
                if (e.barra != it.key() || e.legenda != legenda)
                    continue;
                QAction *a = botao(barras.value(e.barra), e.legenda, e.figura);
                connect(a, &QAction::triggered, this, [this, e] { executar(e, true); });
            }
        }
    }
    for (const Entrada &e : entradas) {
        if (e.menu.isEmpty())
            continue;
        const QString pai = e.menu.section(u'/', 0, -2);
        QAction *a = menuDe(pai)->addAction(e.menu.section(u'/', -1));
        a->setVisible(!e.oculto);
        m_acoes.insert(e.menu, a);
        // Menu entries pass false, so checaMenu applies. The entry is captured by value because
        // the table is local to this method.
        connect(a, &QAction::triggered, this, [this, e] { executar(e, false); });
    }
    QAction *sairMenu = menuBar()->addAction(QStringLiteral("Sair"));
    m_acoes.insert(QStringLiteral("Sair"), sairMenu);
    connect(sairMenu, &QAction::triggered, this, &QWidget::close);

    // Screens that are not part of this build stay visible but cannot be used;
    // their tooltip says why.
    for (const Entrada &e : entradas) {
        // An entry whose screen class Telas does not know gets its menu and tool-bar actions
        // disabled, with kEmBreve as tooltip. A menu shows tooltips only when asked, hence
        // setToolTipsVisible.
        if (e.classe.isEmpty() || Telas::existe(e.classe))
            continue;
        // An entry with an empty menu path finds no action here, because m_acoes has no empty key.
        if (QAction *a = m_acoes.value(e.menu)) {
            a->setEnabled(false);
            a->setToolTip(kEmBreve);
            menuDe(e.menu.section(u'/', 0, -2))->setToolTipsVisible(true);
        }
        if (QAction *a = m_acoes.value(e.barra + u'/' + e.legenda)) {
            a->setEnabled(false);
            a->setToolTip(kEmBreve);
        }
    }
}

QAction *TForm1::acao(const QString &caminho) const
{
    return m_acoes.value(caminho);
}

QLabel *TForm1::painel(int numero) const
{
    // Numbered from 1; an out-of-range number gives null.
    return m_paineis.value(numero - 1);
}

QLabel *TForm1::cabecalho(const QString &nome) const
{
    return m_cabecalho.value(nome);
}

// Afterwards only the matching category bar is visible, or none when bar is not one of them; the
// main bar is always shown.
void TForm1::mostraMenu(QToolBar *bar)
{
    for (QToolBar *b : {MenuC, MenuF, MenuD, MenuR, MenuP})
        b->setVisible(b == bar);
    MenuPrincipal->setVisible(true);
}

// On success the member dataset is moved to its last row before the screen opens.
bool TForm1::checaSocio(const QString &mensagem)
{
    if (!m_dm || m_dm->tblsocio->isEmpty()) {
        Mensagens::informar(mensagem);
        return false;
    }
    m_dm->tblsocio->last();
    return true;
}

bool TForm1::checaBanco()
{
    if (!m_dm || m_dm->tblbanco->isEmpty()) {
        Mensagens::informar(QStringLiteral("Nenhum banco cadastrado!"));
        return false;
    }
    m_dm->tblbanco->last();
    return true;
}

// For example, "Gera Boleto" checks for banks from both routes and sets imodulo to 1, while
// "Aniversários" checks for members only from its button, not from the menu.
void TForm1::executar(const Entrada &e, bool viaBarra)
{
    const Checagem c = viaBarra ? e.checaBarra : e.checaMenu;
    if (c == Checagem::Socio && !checaSocio(e.mensagem))
        return;
    if (c == Checagem::Banco && !checaBanco())
        return;
    if (e.modulo1)
        sessao().imodulo = 1;
    if (!e.classe.isEmpty())
        Telas::abrir(e.classe);
}

void TForm1::sairDeTudo()
{
    // Only the visible dialogs that are direct children are closed, then the window itself.
    for (QDialog *d : findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isVisible())
            d->close();
    }
    close();
}

// iniciar runs once, on the first show, through a zero timer, so it starts only after the show has
// been processed.
void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    QTimer::singleShot(0, this, [this] {
        if (!iniciar())
            encerrarPrograma();
    });
}

// The window is closed either way; sairAoEncerrar decides whether the event loop ends as well.
void TForm1::encerrarPrograma()
{
    m_encerrado = true;
    close();
    if (sairAoEncerrar)
        QCoreApplication::exit(0);
}

// Reads the connection and update settings from Redu.ini, then fills missing ones with defaults
// written back to the file. Each default is written before it is used, and a refused write stops
// the method with the values gathered so far.
void TForm1::mudapele()
{
    p_database.clear();
    p_host.clear();
    p_porta.clear();
    p_usuario.clear();
    p_password.clear();
    gerabackup.clear();
    acessaftp.clear();
    caminhoatualizado.clear();

    IniFile ini(m_pasta + QStringLiteral("Redu.ini"));
    const QString atual = kSecaoAtualizado;
    acessaftp = ini.readString(atual, QStringLiteral("AcessaFTP"));
    bool plain = false;
    // plain reports a password still stored unprotected; it is written back protected below.
    const ConnectionSettings s = readConnectionSettings(ini, &plain);
    p_database = s.database;
    p_host = s.server;
    p_porta = s.porta;
    p_usuario = s.userId;
    p_password = s.password;
    gerabackup = ini.readString(kSecaoBase, QStringLiteral("Backup"));
    caminhoatualizado = ini.readString(atual, QStringLiteral("Caminho"));

    // A write that fails (folder not writable) skips the rest of this step.
    auto grava = [&ini](const QString &secao, const QString &chave, const QString &valor) {
        return ini.writeString(secao, chave, valor);
    };
    if (gerabackup.isEmpty()) {
        if (!grava(kSecaoBase, QStringLiteral("Backup"), QStringLiteral("Não")))
            return;
        gerabackup = QStringLiteral("Não");
    }
    if (acessaftp.isEmpty()) {
        // Asked only when the file has no answer. The answer is written and then read back, so
        // what the file holds is what counts.
        const bool sim =
            Mensagens::confirmar(QStringLiteral("Deseja receber atualizações automaticamente?"));
        if (!grava(atual, QStringLiteral("AcessaFTP"),
                   sim ? QStringLiteral("sim") : QStringLiteral("não")))
            return;
        acessaftp = ini.readString(atual, QStringLiteral("AcessaFTP"));
    }
    const QList<std::pair<QString *, std::pair<QString, QString>>> padroes = {
        {&p_database, {QStringLiteral("Database"), QStringLiteral("rizezodid")}},
        {&p_host, {QStringLiteral("Server"), QStringLiteral("localhost")}},
        {&p_porta, {QStringLiteral("Porta"), QStringLiteral("3306")}},
        {&p_usuario, {QStringLiteral("UserID"), QStringLiteral("root")}},
    };
    // Only empty settings get their default. For example, an empty Porta becomes 3306 both in the
    // file and in p_porta.
    for (const auto &[valor, chave] : padroes) {
        if (!valor->isEmpty())
            continue;
        if (!grava(kSecaoBase, chave.first, chave.second))
            return;
        *valor = chave.second;
    }
    // A missing password is filled only when Deployment gives one; otherwise it stays empty and
    // nothing is written.
    if (p_password.isEmpty()) {
        const QString padrao = Deployment::defaultDatabasePassword();
        if (!padrao.isEmpty()) {
            if (!grava(kSecaoBase, QStringLiteral("Password"), protectedsecret::protect(padrao)))
                return;
            p_password = padrao;
        }
    } else if (plain) {
        const QString protegida = protectedsecret::protect(p_password);
        // If protect returns nothing, the plain value stays in the file and is still used.
        if (!protegida.isEmpty() && !grava(kSecaoBase, QStringLiteral("Password"), protegida))
            return;
    }
    // A folder update that took over sets m_atualizado, which makes iniciar stop.
    if (!caminhoatualizado.isEmpty() && atualizacaoPasta && atualizacaoPasta(*this))
        m_atualizado = true;
}

// Returns false only when the connection fails. A missing database name or a table that cannot be
// opened still returns true with pode false, so the caller must check pode as well.
bool TForm1::abrebase(QString *erro)
{
    QSqlDatabase::database(kConexaoPrincipal, false).close();
    pode = true;
    m_mensagemBase.clear();
    // An empty name does not stop the attempt; it only sets the message shown at the end.
    if (p_database.isEmpty()) {
        m_mensagemBase = QStringLiteral("Base de dados não definida.\nVerifique as configurações.");
        pode = false;
    }

    Tfrmatualizando::mostrar(this, QStringLiteral("Aguarde, abrindo base de dados..."));
    ConnectionSettings s;
    s.database = p_database;
    s.server = p_host;
    s.porta = p_porta;
    s.userId = p_usuario;
    s.password = p_password;
    QString falha;
    bool esgotado = false;
    // Waits at most 60000 ms; esgotado tells a timeout apart from other failures.
    const bool aberta = openMySql(kConexaoPrincipal, s, p_database, 60000, &falha, &esgotado);
    Tfrmatualizando::destruir();
    if (!aberta) {
        if (esgotado) {
            Mensagens::informar(QStringLiteral("Esgotado o tempo para conexão a base de dados!"));
            pode = false;
        }
        if (erro)
            *erro = falha;
        return false;
    }
    ListBox1.clear();

    if (pode) {
        Tfrmatualizando::mostrar(this, QStringLiteral("Aguarde, abrindo tabelas..."));
        // The data module is created once and reused by later calls. From then on its parameters
        // dataset drives the header through the three signals.
        if (!m_dm) {
            m_dm = new TDM(kConexaoPrincipal, this);
            DM = m_dm;
            // The module asks the session for the current member id each time it needs it.
            m_dm->idSocio = [] { return sessao().id_socio; };
            Dataset *p = m_dm->tblparametros;
            for (auto sinal : {&Dataset::currentChanged, &Dataset::rowsReset})
                connect(p, sinal, this, &TForm1::atualizarCabecalho);
            connect(p, &Dataset::rowUpdated, this, &TForm1::atualizarCabecalho);
        }
        // Each table that fails is reported in its own message, collected for the log and clears
        // pode.
        for (const TDM::OpenFailure &f : m_dm->openAll()) {
            const QString texto =
                QStringLiteral("Tabela :") + f.dataset + QStringLiteral(" não pode ser aberta");
            Mensagens::informar(texto);
            ListBox1 << texto;
            pode = false;
        }
        Tfrmatualizando::destruir();
    }
    // The log is written, then a message is shown; the specific database message wins over the
    // general one.
    if (!pode) {
        GravaLog();
        Mensagens::informar(
            !m_mensagemBase.isEmpty()
                ? m_mensagemBase
                : QStringLiteral("Problema para abrir a base de dados, que pode ser devido a:\n"
                                 " - configuração incorreta da base no arquivo Redu.ini;\n"
                                 " - executável e base de dados de versões diferentes.\n"
                                 "Leia o arquivo LogErro.txt"));
    }
    return true;
}

void TForm1::GravaLog()
{
    navelo::GravaLog(m_pasta, ListBox1);
}

// Only type "A" gets the Configurações menu and its main-bar button. The session must already hold
// the logged user, as login() leaves it.
void TForm1::aplicarTipoUsuario()
{
    const bool admin = sessao().tipousuario == u"A";
    menuConfiguracoes->menuAction()->setEnabled(admin);
    botaoConfiguracoes->setEnabled(admin);
}

bool TForm1::iniciar()
{
    painel(1)->setText(QStringLiteral("Gestão de Sindicato de Pesca"));
    painel(2)->setText(
        QStringLiteral("Versão: ") +
        VerificaVersaoArquivo(m_pasta + kArquivoPrograma, QStringLiteral("FileVersion")) +
        QStringLiteral(" de 30/05/2023"));
    painel(7)->setText(QStringLiteral("© Equipe Navelo"));

    // A machine key or a stored password that cannot be read stops here,
    // before anything could take the password as empty or replace it.
    if (QString erro;
        !verificarSenhaGuardada(IniFile(m_pasta + QStringLiteral("Redu.ini")), &erro)) {
        Mensagens::informar(erro);
        return false;
    }

    {
        // The migration window runs and closes before mudapele reads the settings.
        TForm4 migracao(this, m_pasta + QStringLiteral("Redu.ini"));
        migracao.exec();
    }

    mudapele();
    if (m_atualizado)
        return false; // a new program file is in place: the next start runs it

    QString erro;
    if (!abrebase(&erro)) {
        Mensagens::informar(QStringLiteral("Base de dados não pode ser aberta!"));
        return false;
    }
    // A connection that opened with a problem still ends start-up, after a message.
    if (!pode) {
        Mensagens::informar(QStringLiteral("A Base de dados será fechada!"));
        return false;
    }

    {
        // The reference-tables window runs with the opened data module, before the parameters are
        // read.
        TForm43 tabelas(this, m_dm);
        tabelas.exec();
    }

    // The union name comes from the first row of the parameters.
    m_dm->tblparametros->first();
    m_nomeSindicato = m_dm->tblparametros->value(QStringLiteral("sindicato")).toString();
    atualizarCabecalho();

    // Runs only when updates were chosen ("sim"); a step that returns true ends start-up before
    // login.
    if (acessaftp == u"sim" && atualizacaoRede && atualizacaoRede(*this))
        return false;

    if (!login())
        return false;

    aplicarTipoUsuario();

    // A logo size of 0 means 136 pixels for that side; for example, width 0 and height 90 give 136
    // by 90.
    m_dm->tblparametros->first();
    larguralogo = m_dm->tblparametros->value(QStringLiteral("larguralogo")).toInt();
    alturalogo = m_dm->tblparametros->value(QStringLiteral("alturalogo")).toInt();
    redimensionarLogo(larguralogo == 0 ? 136 : larguralogo, alturalogo == 0 ? 136 : alturalogo);

    painel(6)->setText(
        nomeVisivel(m_nomeSindicato, acao(QStringLiteral("Configurações/Parâmetros"))));
    painel(5)->setText(QStringLiteral("Usuário: ") + sessao().nomeusuario);
    // From now on atualizarCabecalho also updates panel 6.
    m_statusPronto = true;
    MenuPrincipal->setVisible(true);
    return true;
}

void TForm1::redimensionarLogo(int largura, int altura)
{
    larguralogo = largura;
    alturalogo = altura;
    m_logo->setFixedSize(largura, altura);
}

// The login screen is modal. When no account logged in, whether through "Encerra" or through
// used-up attempts, start-up ends. Otherwise the session keeps the name, login and type for the
// rest of the program.
bool TForm1::login()
{
    TForm6 tela(m_dm, this);
    tela.exec();
    const std::optional<UsuarioLogado> u = tela.logado();
    if (!u)
        return false;
    Sessao &s = sessao();
    s.nomeusuario = u->nome;
    s.usuario = u->login;
    s.tipousuario = u->tipo;
    return true;
}

} // namespace navelo
