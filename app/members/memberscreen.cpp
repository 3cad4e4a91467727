/*
 * The member register: a top tab pair (one member's record, and a grid of all members) whose
 * record page carries side tabs for personal data, other data, sub-record grids, request history
 * and finances, each headed by the current member's name and photo. Other screens open by class
 * name through Telas. Data passes to them through the session: the member id and, for slips and
 * PIX, the row's id and amount, a module code and the instalments. Field exits and entries fill
 * defaults such as today's date, the type's fee and the service's price.
 */
#include "memberscreen.h"

#include "consulta.h"
#include "cpf.h"
#include "datamodule.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dbimage.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "entercomotab.h"
#include "formkit.h"
#include "mensagens.h"
#include "sessao.h"
#include "telas.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace navelo {

using kit::Campo;
using kit::Controle;

namespace {

using Opcoes = QList<std::pair<QString, QString>>;

// Each option pairs the label shown with the value stored, "S" or "N".
const Opcoes kSimNao = {{QStringLiteral("Sim"), QStringLiteral("S")},
                        {QStringLiteral("Não"), QStringLiteral("N")}};

// The conditions of a fisher on a vessel and their colours in the grids.
const QList<std::pair<QString, QColor>> kCondicoes = {
    {QStringLiteral("Arrendatário"), QColor(0x5D, 0xE6, 0xE8)},
    {QStringLiteral("Comodatário"), QColor(0x5D, 0xE8, 0xBC)},
    {QStringLiteral("Meeiro"), QColor(0x6B, 0xE8, 0x5D)},
    {QStringLiteral("Parceiro"), QColor(0xBC, 0xE8, 0x5D)},
    {QStringLiteral("Proprietário"), QColor(0xE8, 0xC1, 0x5D)},
    {QStringLiteral("Pescador Artesanal"), QColor(0xE8, 0x5D, 0xE8)},
    {QStringLiteral("Mariscador sem embarcação"), QColor(0xA0, 0x5D, 0xE8)},
};

// Keys are the full condition names as stored in the vessel rows, so the grids can colour a row by
// its condition text.
QHash<QString, QColor> coresDasCondicoes()
{
    QHash<QString, QColor> cores;
    for (const auto &[condicao, cor] : kCondicoes)
        cores.insert(condicao, cor);
    return cores;
}

// A legend line: a framed 16 by 16 square filled with the colour, then the text. The square paints
// its palette's Window colour only because auto-fill is on.
QWidget *amostra(const QString &texto, const QColor &cor, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *linha = new QHBoxLayout(w);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(6);
    auto *quadrado = new QFrame(w);
    quadrado->setFixedSize(16, 16);
    quadrado->setFrameShape(QFrame::Box);
    quadrado->setAutoFillBackground(true);
    QPalette p = quadrado->palette();
    p.setColor(QPalette::Window, cor);
    quadrado->setPalette(p);
    linha->addWidget(quadrado);
    linha->addWidget(new QLabel(texto, w));
    linha->addStretch();
    return w;
}

// A bold label, used as the heading of grids, legends and panels.
QLabel *titulo(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// A read-only grid of a sub-record tab: its header, columns, row colours
// and the button that opens the editing screen.
struct TForm10::Grade
{
    QString cabecalho;
    Dataset *dataset;
    QList<DBGrid::Column> colunas;
    QString botao;
    // The class name of the editing screen; it is also the key of the button in m_botoes.
    QString tela;
    // Empty means the grid gets no row colours; abaSubRegistros checks this.
    QString colunaCor = {};
    // Maps a value of colunaCor to a row colour, e.g. "S" to green in the family grid.
    QHash<QString, QColor> cores = {};
};

// m_socio is the member dataset that every header, member form and the main bar are bound to.
TForm10::TForm10(TDM *dm, QWidget *parent) : QDialog(parent), m_dm(dm), m_socio(dm->tblsocio)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Cadastramento de Sócios"));
    resize(1300, 760);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(6, 6, 6, 6);
    coluna->addWidget(kit::banner(QStringLiteral("Cadastramento de Sócios"), this));
    // Index 0 is the record page; the members grid's double click returns to it by that index.
    m_topo = new QTabWidget(this);
    m_topo->addTab(montarCadastro(), QStringLiteral("Cadastro"));
    m_topo->addTab(montarSocios(), QStringLiteral("Sócios cadastrados"));
    coluna->addWidget(m_topo, 1);
    instalarEnterComoTab(this);
}

QWidget *TForm10::montarCadastro()
{
    auto *pagina = new QWidget(this);
    auto *coluna = new QVBoxLayout(pagina);
    m_abas = new kit::AbasLaterais(pagina);
    // Dados stays first because marcarSocio and the members grid's double click both select side
    // tab 0.
    m_abas->addTab(cabecalho(abaDados()), QStringLiteral("Dados"));
    m_abas->addTab(cabecalho(abaOutras()), QStringLiteral("Outras"));

    const auto col = [](const char *nome, const char *titulo) {
        return DBGrid::Column{QString::fromLatin1(nome), QString::fromUtf8(titulo)};
    };
    // One copy of the condition colours serves both vessel grids below.
    QHash<QString, QColor> condicoes = coresDasCondicoes();

    auto *legendaFamilia = new QWidget(pagina);
    {
        auto *l = new QVBoxLayout(legendaFamilia);
        // These colours repeat those given to the family grid's rows below, so the legend matches
        // the grid.
        l->addWidget(amostra(QStringLiteral("Pertence ao grupo familiar"), QColor(0x80, 0xFC, 0x03),
                             legendaFamilia));
        l->addWidget(amostra(QStringLiteral("Não pertence ao grupo familiar"),
                             QColor(0x03, 0xFC, 0xFC), legendaFamilia));
        l->addStretch();
    }
    // One grid in one column, its rows coloured by grupofamiliar: "S" and "N" each get the colour
    // the legend shows.
    m_abas->addTab(
        cabecalho(abaSubRegistros(
            {{QStringLiteral("REGISTRO DE DEPENDENTES / GRUPO FAMILIAR"),
              m_dm->tbldependente,
              {col("dependente", "Nome"), col("datanasc", "Data Nasc"),
               col("ngrauparente", "Grau Parentesco"), col("cpf", "CPF"),
               col("nestadocivil", "Estado Cívil"), col("grupofamiliar", "Grupo Familiar")},
              QStringLiteral("Registra Grupo Familiar / Dependentes"),
              QStringLiteral("TForm17"),
              QStringLiteral("grupofamiliar"),
              {{QStringLiteral("S"), QColor(0x80, 0xFC, 0x03)},
               {QStringLiteral("N"), QColor(0x03, 0xFC, 0xFC)}}}},
            1, legendaFamilia)),
        QStringLiteral("Grupo Familiar"));

    auto *legendaCondicao = new QGroupBox(QStringLiteral("CONDIÇÃO"), pagina);
    {
        auto *l = new QVBoxLayout(legendaCondicao);
        for (const auto &[condicao, cor] : kCondicoes) {
            // Only the legend shortens this name; the grids still match the full stored text.
            const QString texto =
                condicao == u"Mariscador sem embarcação" ? QStringLiteral("Mariscador") : condicao;
            l->addWidget(amostra(texto, cor, legendaCondicao));
        }
        l->addStretch();
    }
    // Both grids sit in one column and colour rows by condition name, the first through its tipo
    // column and the second through condicao.
    m_abas->addTab(
        cabecalho(abaSubRegistros(
            {{QStringLiteral("REGISTRO DE EMBARCAÇÕES "),
              m_dm->tblembarcasocio,
              {col("nembarcacao", "Embarcação"), col("tipo", "Condição"), col("titular", "Titular"),
               col("cpf", "CPF"), col("datade", "Data de"), col("dataate", "Data até"),
               col("arqueacao", "Arqueação")},
              QStringLiteral("Registra Embarcações"),
              QStringLiteral("TForm21"),
              QStringLiteral("tipo"),
              condicoes},
             {QStringLiteral("REGISTRO DE CONDIÇÃO DO PESCADOR EM RELAÇÃO A EMBARCAÇÃO ONDE "
                             "EXERCEU OU EXERCE A ATIVIDADE"),
              m_dm->tblativembarca,
              {col("nembarcacao", "Embarcação"), col("datade", "Data de"),
               col("dataate", "Data até"), col("condicao", "Condição"),
               col("arqueacao", "Arqueação")},
              QStringLiteral("Registra Condição de Pescador em Relação a Embarcação"),
              QStringLiteral("TForm38"),
              QStringLiteral("condicao"),
              condicoes}},
            1, legendaCondicao)),
        QStringLiteral("Embarcações"));

    // No colour column and no legend, so the grid stays plain and the tab holds only the grid.
    m_abas->addTab(
        cabecalho(abaSubRegistros(
            {{QStringLiteral("REGISTRO DE OUTRAS RENDAS"),
              m_dm->tbloutrarenda,
              {col("atividade", "Atividade"), col("datade", "Data de"), col("dataate", "Data até"),
               col("renda", "Renda"), col("descricao", "Descrição"), col("localidade", "Local"),
               col("tipo", "Tipo")},
              QStringLiteral("Registra Outras Rendas"),
              QStringLiteral("TForm36")}},
            1, nullptr)),
        QStringLiteral("Rendas"));

    auto *legendaAtividades = new QWidget(pagina);
    {
        auto *l = new QVBoxLayout(legendaAtividades);
        // Only S and V are row colours of the fishing-activity grid; the other letter codes are
        // explained as plain text, without colours.
        l->addWidget(amostra(QStringLiteral("S - Subsistência"), QColor(0x00, 0xFF, 0xFF),
                             legendaAtividades));
        l->addWidget(
            amostra(QStringLiteral("V - Venda"), QColor(0x00, 0xFF, 0x00), legendaAtividades));
        l->addSpacing(8);
        l->addWidget(titulo(QStringLiteral("SITUAÇÃO"), legendaAtividades));
        l->addWidget(new QLabel(QStringLiteral("I - Individualmente"), legendaAtividades));
        l->addWidget(new QLabel(QStringLiteral("R - Economia Familiar"), legendaAtividades));
        l->addSpacing(8);
        l->addWidget(titulo(QStringLiteral("CONDIÇÃO"), legendaAtividades));
        l->addWidget(new QLabel(QStringLiteral("T - Titular"), legendaAtividades));
        l->addWidget(new QLabel(QStringLiteral("C - Componente"), legendaAtividades));
        l->addSpacing(8);
        l->addWidget(titulo(QStringLiteral("TIPO"), legendaAtividades));
        l->addWidget(new QLabel(QStringLiteral("E - Empregado"), legendaAtividades));
        l->addWidget(new QLabel(QStringLiteral("P - Prestador de Serviço"), legendaAtividades));
        l->addStretch();
    }
    // Four grids in two columns fill the positions (0,0), (0,1), (1,0) and (1,1), from i / 2 and i
    // % 2.
    m_abas->addTab(
        cabecalho(abaSubRegistros(
            {{QStringLiteral("REGISTRO DE ATIVIDADE PESQUEIRA"),
              m_dm->tblativpesqueira,
              {col("natividade", "Atividade"), col("tipo", "Tipo")},
              QStringLiteral("Registra Atividades de Pesca"),
              QStringLiteral("TForm35"),
              QStringLiteral("tipo"),
              {{QStringLiteral("S"), QColor(0x00, 0xFF, 0xFF)},
               {QStringLiteral("V"), QColor(0x00, 0xFF, 0x00)}}},
             {QStringLiteral("REGISTRO DE PERÍODOS DE ATIVIDADES DE PESCA"),
              m_dm->tblativpesca,
              {col("localpesca", "Local"), col("situacao", "Situação"), col("condicao", "Condição"),
               col("datade", "Data de"), col("dataate", "Data até")},
              QStringLiteral("Registra Períodos de Atividades de Pesca"),
              QStringLiteral("TForm34")},
             {QStringLiteral("REGISTRO DE EMPREGADOS / PRESTADORES DE SERVIÇOS"),
              m_dm->tblsocioemprega,
              {col("nome", "Nome"), col("cpf", "CPF"), col("datade", "Data de"),
               col("dataate", "Data Até"), col("tipo", "Tipo")},
              QStringLiteral("Registra Empregados / Prestadores de Serviço"),
              QStringLiteral("TForm33")},
             {QStringLiteral("REGISTRO DE RECOLHIMENTO IPI"),
              m_dm->tblimpostosipi,
              {col("datade", "Data de"), col("dataate", "Data até"), col("valor", "Valor")},
              QStringLiteral("Registra Recolhimento IPI"),
              QStringLiteral("TForm37")}},
            2, legendaAtividades)),
        QStringLiteral("Ativ. Econômicas"));

    m_abas->addTab(cabecalho(abaHistorico()), QStringLiteral("Histórico Solicitações"));
    m_abas->addTab(cabecalho(abaFinanceiro()), QStringLiteral("Informações financeiras"));
    coluna->addWidget(m_abas, 1);
    // The grids of a tab get their size when the tab is first shown.
    connect(m_abas, &QTabWidget::currentChanged, this, [this] {
        // Grids on hidden tabs are skipped here and refitted at a later tab change that shows
        // them.
        for (DBGrid *g : std::as_const(m_grades))
            if (g->isVisible())
                g->fitColumns();
    });

    auto *rodape = new QHBoxLayout;
    // Only this bar moves between members; the child bars have no previous or next buttons.
    m_barra = new DBNavigator(m_socio,
                              {DBNavigator::Anterior, DBNavigator::Proximo, DBNavigator::Novo,
                               DBNavigator::Excluir, DBNavigator::Editar, DBNavigator::Gravar,
                               DBNavigator::Cancelar},
                              pagina);
    // After any click, Gravar and Cancelar included, the session member follows the current row
    // and the side tabs go back to Dados.
    m_barra->setAfterClick([this](DBNavigator::Button) { marcarSocio(); });
    rodape->addWidget(m_barra);
    rodape->addStretch();
    mostraEFecha(rodape, pagina);
    coluna->addLayout(rodape);
    return pagina;
}

// "Mostra" and "Fecha", at the foot of both top-level tabs.
void TForm10::mostraEFecha(QHBoxLayout *rodape, QWidget *pagina)
{
    // Called once for each top page, so each page has its own pair wired to the same slots.
    auto *mostra = new QPushButton(QStringLiteral("Mostra"), pagina);
    auto *fecha = new QPushButton(QStringLiteral("Fecha"), pagina);
    for (QPushButton *b : {mostra, fecha}) {
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    connect(mostra, &QPushButton::clicked, this, &TForm10::mostra);
    // Fecha closes the whole dialog, not just the page.
    connect(fecha, &QPushButton::clicked, this, &QDialog::close);
}

QWidget *TForm10::montarSocios()
{
    auto *pagina = new QWidget(this);
    auto *coluna = new QVBoxLayout(pagina);
    // Bound to the same member dataset as the forms and headers of the record page.
    m_gradeSocios = new DBGrid(m_socio,
                               {{QStringLiteral("id"), QStringLiteral("Registro")},
                                {QStringLiteral("nome"), QStringLiteral("Nome do sócio")},
                                {QStringLiteral("inscricao"), QStringLiteral("Inscrição")},
                                {QStringLiteral("cpf"), QStringLiteral("CPF")},
                                {QStringLiteral("apelido"), QStringLiteral("Apelido")},
                                {QStringLiteral("telefone"), QStringLiteral("Telefone")}},
                               pagina);
    // The list is read by name: the name column holds a long name whole (the
    // column keeps up to 60 characters), the telephone takes what is left.
    m_gradeSocios->setColumnWidth(
        1, m_gradeSocios->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('n'))) + 16);
    coluna->addWidget(m_gradeSocios, 1);
    connect(m_gradeSocios, &DBGrid::doubleClicked, this, [this] {
        m_topo->setCurrentIndex(0);
        m_abas->setCurrentIndex(0);
    });
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    mostraEFecha(rodape, pagina);
    coluna->addLayout(rodape);
    return pagina;
}

// Every inner tab shows the member's name across its top and the photo at
// the top right.
QWidget *TForm10::cabecalho(QWidget *conteudo)
{
    // Each call makes its own name label and photo on the member dataset, so every side tab
    // carries a copy; the photo keeps a fixed 48 by 60 frame.
    auto *aba = new QWidget(this);
    auto *coluna = new QVBoxLayout(aba);
    coluna->setContentsMargins(8, 4, 8, 8);
    auto *topo = new QHBoxLayout;
    auto *nome = new kit::DBText(m_socio, QStringLiteral("nome"), aba);
    QFont f = nome->font();
    f.setPixelSize(16);
    f.setBold(true);
    nome->setFont(f);
    nome->setAlignment(Qt::AlignCenter);
    topo->addWidget(nome, 1);
    auto *foto = new DBImage(m_socio, QStringLiteral("foto"), aba);
    foto->setFixedSize(48, 60);
    topo->addWidget(foto);
    coluna->addLayout(topo);
    // The content, built with the dialog as its parent, is moved under this tab before it is laid
    // out.
    conteudo->setParent(aba);
    coluna->addWidget(conteudo, 1);
    return aba;
}

QWidget *TForm10::abaDados()
{
    auto *aba = new QWidget(this);
    auto *linha = new QHBoxLayout(aba);
    linha->setContentsMargins(0, 0, 0, 0);

    // Local field builders; texto gets width 0 and no new line when these are not given.
    auto texto = [](const char *rotulo, const char *coluna, int largura = 0,
                    bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .largura = largura,
                     .novaLinha = novaLinha};
    };
    auto data = [](const char *rotulo, const char *coluna, bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Data,
                     .novaLinha = novaLinha};
    };
    // The width defaults to 24. The screen name is the register screen tied to the list and is
    // empty for the lists that have none.
    auto lista = [](const char *rotulo, const char *coluna, Dataset *ds, const char *colunaLista,
                    const char *tela, int largura = 24, bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Lista,
                     .largura = largura,
                     .novaLinha = novaLinha,
                     .lista = ds,
                     .colunaLista = QString::fromLatin1(colunaLista),
                     .tela = QString::fromLatin1(tela)};
    };
    // Option groups on this tab are always laid out in two columns.
    auto opcoes = [](const char *rotulo, const char *coluna, const Opcoes &escolhas) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Opcoes,
                     .opcoes = escolhas,
                     .colunas = 2};
    };
    auto marca = [](const char *rotulo, const char *coluna, bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Marca,
                     .novaLinha = novaLinha};
    };
    TDM &dm = *m_dm;
    // The three UF lists (uf, ufrg, ufrgp) all read the state table's description, and the three
    // literacy checkboxes are separate columns rather than one choice.
    const QList<Campo> campos = {
        {.rotulo = QStringLiteral("Registro"),
         .coluna = QStringLiteral("id"),
         .controle = Controle::Leitura},
        texto("Inscrição", "inscricao", 10),
        lista("Localidade", "localidade", dm.tbllocalidade, "localidade", "TForm11", 26),
        data("Data do cadastro", "datacadastro"),
        texto("Sócio", "nome", 46, true),
        texto("Pasta Sócio", "pastasocio", 12),
        texto("CPF", "cpf"),
        texto("Apelido", "apelido", 22),
        data("Data Nascimento", "datanasc", true),
        opcoes("Sexo", "sexo",
               {{QStringLiteral("Feminino"), QStringLiteral("F")},
                {QStringLiteral("Masculino"), QStringLiteral("M")}}),
        lista("Nacionalidade", "nacionalidade", dm.tblnacionalidade, "nacionalidade", "TForm12",
              18),
        opcoes("Estrangeiro", "estrangeiro", kSimNao),
        opcoes("Naturalizado", "naturalizado", kSimNao),
        lista("Naturalidade", "naturalidade", dm.tblcidade, "cidade", "TForm13", 26, true),
        lista("Profissão", "profissao", dm.tblprofissao, "profissao", "TForm14", 26),
        lista("Local de Trabalho", "localtrabalho", dm.tbllocaltrabalho, "localtrabalho", "TForm15",
              26),
        texto("Logradouro", "endereco", 40, true),
        texto("Número", "numero", 8),
        texto("Complemento", "complemento", 15),
        texto("Bairro", "bairro", 26),
        lista("Cidade", "cidade", dm.tblcidade, "cidade", "TForm13", 26, true),
        // The UF lists show the state's full name, "Rio Grande do Norte" the longest.
        lista("UF", "uf", dm.tbluf, "descricao", "", 23),
        texto("CEP", "cep"),
        texto("E-mail", "email", 26),
        texto("Telefone", "telefone"),
        lista("Estado Civil", "estadocivil", dm.tblestadocivil, "estadocivil", "", 18, true),
        lista("Grau Instrução", "grauinstrucao", dm.tblensino, "ensino", "", 36),
        marca("Completamente Alfabetizado", "alfabetizado", true),
        marca("Capaz apenas de assinar o nome", "assinarnome"),
        marca("NÃO Alfabetizado", "analfabeto"),
        texto("RG", "rg", 13, true),
        data("Dta Expedição", "dtexpedicaorg"),
        lista("UF", "ufrg", dm.tbluf, "descricao", "", 23),
        texto("PIS", "pis", 13),
        texto("CEI/CAEPF", "cei", 13),
        texto("CTPS", "ctps", 9),
        texto("Série", "seriect", 6),
        data("Data Expedição", "dtexpct"),
        texto("Título", "titulo", 13, true),
        texto("Zona", "zona", 6),
        texto("Seção", "secao", 6),
        texto("NIT", "nit", 13),
        texto("CIR", "cir", 10),
        texto("RGP", "rgp", 13),
        data("Data Emis RGP", "emissaorgp"),
        lista("UF", "ufrgp", dm.tbluf, "descricao", "", 23),
        texto("Pai", "pai", 40, true),
        texto("Mãe", "mae", 40),
        lista("Tipo de sócio", "tipo", dm.tbltiposocio, "tiposocio", "TForm16", 24, true),
        {.rotulo = QStringLiteral("Mensalidade"),
         .coluna = QStringLiteral("mensalidade"),
         .controle = Controle::Moeda},
        data("Data da filiação", "datafiliacao"),
    };
    // The form holds a control for every field; controle<T> fetches them typed for the connects
    // below.
    m_dados = new kit::Formulario(m_socio, campos, aba);
    // The lists without a screen of their own have no add button.
    for (const char *c : {"uf", "ufrg", "ufrgp", "estadocivil", "grauinstrucao"})
        m_dados->controle<DBLookupCombo>(QString::fromLatin1(c))->setAddScreen({});

    // A resizable area fits the form to itself and scrolls only when the form needs more room than
    // the area has.
    auto *rolagem = new QScrollArea(aba);
    rolagem->setWidget(m_dados);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    linha->addWidget(rolagem, 1);

    auto *lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Foto"), aba));
    // The photo box is bound to the member's foto column, with nome passed alongside it.
    lado->addWidget(
        new kit::CaixaFoto(m_socio, QStringLiteral("foto"), QStringLiteral("nome"), 10, aba));
    lado->addWidget(montarDocumentos());
    lado->addStretch();
    linha->addLayout(lado);

    // The fee follows the member type; the registration date is filled in.
    auto *tipo = m_dados->controle<DBLookupCombo>(QStringLiteral("tipo"));
    // Picking and leaving the type both refetch the fee. Leaving the fee field runs the same
    // lookup, so a hand-typed fee is replaced whenever the type's row is found.
    connect(tipo, &DBLookupCombo::picked, this, &TForm10::mensalidadeDoTipo);
    connect(tipo, &DBLookupCombo::exited, this, &TForm10::mensalidadeDoTipo);
    connect(m_dados->controle<DBLineEdit>(QStringLiteral("mensalidade")), &DBLineEdit::exited, this,
            &TForm10::mensalidadeDoTipo);
    // Leaving the registration date fills it with today when it is empty.
    connect(m_dados->controle<DBLineEdit>(QStringLiteral("datacadastro")), &DBLineEdit::exited,
            this, &TForm10::dataDoCadastro);
    // Leaving the CPF runs the check-digit and duplicate check.
    connect(m_dados->controle<DBLineEdit>(QStringLiteral("cpf")), &DBLineEdit::exited, this,
            &TForm10::conferirCpf);
    return aba;
}

QWidget *TForm10::montarDocumentos()
{
    // Seven document buttons in one column, each keyed in m_botoes by its class name.
    auto *grupo = new QGroupBox(QStringLiteral("Declarações, atestados, termos, etc"), this);
    auto *grade = new QGridLayout(grupo);
    grade->setSpacing(4);
    const QList<std::pair<QString, QString>> documentos = {
        {QStringLiteral("Autodeclaração\nSegurado Especial"), QStringLiteral("TForm39")},
        {QStringLiteral("Emissão de\nCarteira de Sócio"), QStringLiteral("TForm48")},
        {QStringLiteral("Declaração de\nResidência"), QStringLiteral("TForm40")},
        {QStringLiteral("Declaração de\nFiliação"), QStringLiteral("TForm41")},
        {QStringLiteral("Licença de\nPescador"), QStringLiteral("TForm44")},
        {QStringLiteral("Requerimento\nSDPA"), QStringLiteral("TForm42")},
        {QStringLiteral("Termo de\nRepresentação"), QStringLiteral("TForm45")},
    };
    int i = 0;
    for (const auto &[legenda, classe] : documentos) {
        auto *b = new QPushButton(legenda, grupo);
        b->setAutoDefault(false);
        b->setMinimumHeight(44);
        // A class not registered with Telas leaves its button disabled, with a tooltip.
        const bool existe = Telas::existe(classe);
        b->setEnabled(existe);
        if (!existe)
            b->setToolTip(QStringLiteral("Disponível em breve"));
        // The class name is captured by value, since documentos no longer exists when the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, c = classe] { abrirDocumento(c); });
        m_botoes.insert(classe, b);
        b->setMinimumWidth(150);
        // Row i, column 0: one button per row.
        grade->addWidget(b, i, 0);
        ++i;
    }
    return grupo;
}

QWidget *TForm10::abaOutras()
{
    auto opcoes = [](const char *rotulo, const char *coluna, const Opcoes &escolhas, int colunas,
                     bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Opcoes,
                     .novaLinha = novaLinha,
                     .opcoes = escolhas,
                     .colunas = colunas};
    };
    // Checkboxes that share a grupo string form one set, e.g. the five "Produtos de Pesca" marks.
    auto marca = [](const char *grupo, const char *rotulo, const char *coluna,
                    bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Marca,
                     .novaLinha = novaLinha,
                     .grupo = QString::fromUtf8(grupo)};
    };
    auto texto = [](const char *rotulo, const char *coluna, int largura, bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .largura = largura,
                     .novaLinha = novaLinha};
    };
    const QList<Campo> campos = {
        opcoes("Classificação da Categoria do Pescador Profissional", "categoria",
               {{QStringLiteral("Artesanal"), QStringLiteral("A")},
                {QStringLiteral("Profissional"), QStringLiteral("P")}},
               1),
        opcoes("Possuí vínculo empregatício?", "vinculoemprego", kSimNao, 2),
        opcoes("É aposentado?", "aposentado", kSimNao, 2),
        opcoes("Forma de atuação como pescador", "embarcado",
               {{QStringLiteral("Embarcado"), QStringLiteral("E")},
                {QStringLiteral("Desembarcado"), QStringLiteral("D")}},
               1, true),
        marca("Produtos de Pesca", "Peixes", "peixe"),
        marca("Produtos de Pesca", "Crustáceos", "crustaceo"),
        marca("Produtos de Pesca", "Marisco", "marisco"),
        marca("Produtos de Pesca", "Algas", "alga"),
        marca("Produtos de Pesca", "Outros", "outro"),
        opcoes("Possui empregados / Prestadores  ?", "possuiempregado",
               {{QStringLiteral("Sim (informe na aba de ativ. econômica)"), QStringLiteral("S")},
                {QStringLiteral("Não"), QStringLiteral("N")}},
               1, true),
        marca("Local de Pesca", "Mar", "mar"),
        marca("Local de Pesca", "Rio", "rio"),
        marca("Local de Pesca", "Lago/Lagoa", "lago"),
        marca("Local de Pesca", "Açude", "acude"),
        marca("Local de Pesca", "Estuário", "estuario"),
        marca("Local de Pesca", "Reservatório", "reservatorio"),
        opcoes("Pertence a alguma Cooperativa ?", "cooperativa", kSimNao, 2, true),
        opcoes("Tipo de Cooperativa ?", "tipcoopera",
               {{QStringLiteral("Agropecuária"), QStringLiteral("AG")},
                {QStringLiteral("Crédito Rural"), QStringLiteral("CR")}},
               1),
        texto("Nome da Cooperativa", "n_cooperativa", 40),
        texto("CNPJ nº", "cnpjcoopera", 20),
        opcoes("Tipo de Entidade ?", "tipofiliado",
               {{QStringLiteral("Associação"), QStringLiteral("A")},
                {QStringLiteral("Colônia"), QStringLiteral("C")},
                {QStringLiteral("Sindicato"), QStringLiteral("S")},
                {QStringLiteral("Outras"), QStringLiteral("O")}},
               2, true),
        texto("Nome da Entidade", "entfiliado", 40),
        texto("CNPJ nº", "cnpjfiliado", 20),
        opcoes("Filiado a alguma entidade representativa?", "filiado", kSimNao, 2, true),
    };
    // Created under the dialog; setWidget then reparents it into the scroll area.
    m_outras = new kit::Formulario(m_socio, campos, this);
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidget(m_outras);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    return rolagem;
}

// The member's number and name under the banner of the history and finance
// tabs, so the office sees whose rows these are.
QWidget *TForm10::identificacao(QWidget *parent)
{
    // A fresh read-only form on each call, because the history tab and the finance tab each show
    // one.
    return new kit::Formulario(m_socio,
                               {Campo{.rotulo = QStringLiteral("Registro"),
                                      .coluna = QStringLiteral("id"),
                                      .controle = Controle::Leitura,
                                      .largura = 8},
                                Campo{.rotulo = QStringLiteral("Sócio"),
                                      .coluna = QStringLiteral("nome"),
                                      .controle = Controle::Leitura,
                                      .largura = 60}},
                               parent);
}

// A navigator bar of the history and finance tabs: after every click the
// member shown is the one new rows are saved for.
DBNavigator *TForm10::barraDeFilhos(Dataset *dataset, QWidget *parent)
{
    // No previous or next buttons: child rows are moved through their grid.
    auto *barra = new DBNavigator(dataset,
                                  {DBNavigator::Novo, DBNavigator::Excluir, DBNavigator::Editar,
                                   DBNavigator::Gravar, DBNavigator::Cancelar},
                                  parent);
    // With no current member, the session keeps its previous member.
    barra->setAfterClick([this](DBNavigator::Button) {
        if (!m_socio->eof())
            sessao().id_socio = m_socio->value(QStringLiteral("id")).toInt();
    });
    return barra;
}

// The action is a member-function pointer connected to the click; the button stays disabled while
// its screen class is not registered.
QPushButton *TForm10::botaoCobranca(const QString &texto, const QString &tela, QWidget *parent,
                                    void (TForm10::*acao)())
{
    auto *b = new QPushButton(texto, parent);
    b->setAutoDefault(false);
    const bool existe = Telas::existe(tela);
    b->setEnabled(existe);
    if (!existe)
        b->setToolTip(QStringLiteral("Disponível em breve"));
    connect(b, &QPushButton::clicked, this, acao);
    return b;
}

namespace {

// A read-only field that always starts on a new line.
Campo leitura(const char *rotulo, const char *coluna, int largura)
{
    return Campo{.rotulo = QString::fromUtf8(rotulo),
                 .coluna = QString::fromLatin1(coluna),
                 .controle = Controle::Leitura,
                 .largura = largura,
                 .novaLinha = true};
}

// novaLinha defaults to true here, unlike the form helpers above.
Campo campoDe(const char *rotulo, const char *coluna, Controle controle, bool novaLinha = true)
{
    return Campo{.rotulo = QString::fromUtf8(rotulo),
                 .coluna = QString::fromLatin1(coluna),
                 .controle = controle,
                 .novaLinha = novaLinha};
}

// A memo with width fixed at 50, on a new line, with the given number of lines.
Campo memo(const char *rotulo, const char *coluna, int linhas)
{
    return Campo{.rotulo = QString::fromUtf8(rotulo),
                 .coluna = QString::fromLatin1(coluna),
                 .controle = Controle::Memo,
                 .largura = 50,
                 .novaLinha = true,
                 .linhas = linhas};
}

DBGrid::Column colunaDe(const char *coluna, const char *titulo)
{
    return {QString::fromLatin1(coluna), QString::fromUtf8(titulo)};
}

} // namespace

QWidget *TForm10::abaHistorico()
{
    Dataset *hist = m_dm->tblhistorico;
    auto *aba = new QWidget(this);
    auto *coluna = new QVBoxLayout(aba);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(identificacao(aba));
    coluna->addWidget(titulo(QStringLiteral("HISTÓRICO DE SOLICITAÇÕES"), aba));
    m_historico = new kit::Formulario(hist,
                                      {leitura("Registro", "id", 8),
                                       campoDe("Dt Criação", "datahist", Controle::Data),
                                       memo("Descrição", "historico", 5),
                                       campoDe("Dt Atendimento", "dataatende", Controle::Data)},
                                      aba);
    coluna->addWidget(m_historico);
    coluna->addWidget(titulo(QStringLiteral("REGISTROS DE HISTÓRICOS"), aba));
    auto *grade = new DBGrid(hist,
                             {colunaDe("id", "Registro"), colunaDe("datahist", "Data"),
                              colunaDe("historico", "Histórico")},
                             aba);
    // Grids are keyed by their dataset's object name; a second grid on the same dataset would
    // replace the first in the hash.
    m_grades.insert(hist->objectName(), grade);
    coluna->addWidget(grade, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(barraDeFilhos(hist, aba));
    rodape->addStretch();
    coluna->addLayout(rodape);

    // Entering the creation date of a history row that has none fills it with today's date.
    connect(m_historico->controle<DBLineEdit>(QStringLiteral("datahist")), &DBLineEdit::entered,
            this, [this] { hojeSeVazio(m_dm->tblhistorico, QStringLiteral("datahist")); });
    connect(m_historico->controle<DBLineEdit>(QStringLiteral("dataatende")), &DBLineEdit::entered,
            this, [this] { hojeSeVazio(m_dm->tblhistorico, QStringLiteral("datahist")); });
    return aba;
}

QWidget *TForm10::abaFinanceiro()
{
    auto *aba = new QWidget(this);
    auto *coluna = new QVBoxLayout(aba);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(identificacao(aba));
    m_financeiro = new QTabWidget(aba);
    m_financeiro->addTab(abaMensalidades(), QStringLiteral("Controle de Mensalidades"));
    m_financeiro->addTab(abaServicos(), QStringLiteral("Controle de Serviços"));
    coluna->addWidget(m_financeiro, 1);
    // The inner finance tabs need the same refit as the side tabs.
    connect(m_financeiro, &QTabWidget::currentChanged, this, [this] {
        for (DBGrid *g : std::as_const(m_grades))
            if (g->isVisible())
                g->fitColumns();
    });
    return aba;
}

QWidget *TForm10::abaMensalidades()
{
    Dataset *mens = m_dm->tblmensalidade;
    auto *aba = new QWidget(this);
    auto *coluna = new QVBoxLayout(aba);
    coluna->addWidget(titulo(QStringLiteral("CADASTRAMENTO E MANUTENÇÃO DE MENSALIDADES"), aba));
    auto *corpo = new QHBoxLayout;
    // The fee form sits at the top of the left side; the grid, bar, billing buttons and booklet
    // panel are on the right.
    m_mensalidade = new kit::Formulario(
        mens,
        {leitura("Registro", "id", 8), campoDe("Mês/Ano", "mesano", Controle::Texto),
         campoDe("Dt Criação", "datacriada", Controle::Data),
         campoDe("Dt Vencto", "datavencto", Controle::Data),
         campoDe("Número", "numero", Controle::Texto), campoDe("Valor", "valor", Controle::Moeda),
         memo("Descrição", "descricao", 4)},
        aba);
    corpo->addWidget(m_mensalidade, 0, Qt::AlignTop);

    auto *lado = new QVBoxLayout;
    lado->addWidget(titulo(QStringLiteral("REGISTROS DE MENSALIDADES DO SÓCIO"), aba));
    auto *grade = new DBGrid(mens,
                             {colunaDe("id", "Registro"), colunaDe("datacriada", "Dt Criação"),
                              colunaDe("mesano", "Mês/Ano"), colunaDe("numero", "Número"),
                              colunaDe("datavencto", "Dt Vencto"), colunaDe("valor", "Valor")},
                             aba);
    m_grades.insert(mens->objectName(), grade);
    lado->addWidget(grade, 1);
    auto *barra = new QHBoxLayout;
    barra->addWidget(barraDeFilhos(mens, aba));
    barra->addStretch();
    lado->addLayout(barra);
    auto *botoes = new QHBoxLayout;
    // TForm29 is opened for slips and booklets, and TForm28 for PIX.
    m_boletoMensalidade =
        botaoCobranca(QStringLiteral("Emissão boleto individual"), QStringLiteral("TForm29"), aba,
                      &TForm10::boletoMensalidade);
    m_pixMensalidade = botaoCobranca(QStringLiteral("PIX para pagamento"),
                                     QStringLiteral("TForm28"), aba, &TForm10::pixMensalidade);
    // Not gated by a registered class, since it only shows the panel; the panel's own emit button
    // is gated.
    m_abreCarne = new QPushButton(QStringLiteral("Emissão carnê mensalidade"), aba);
    m_abreCarne->setAutoDefault(false);
    connect(m_abreCarne, &QPushButton::clicked, this, &TForm10::mostrarCarne);
    for (QPushButton *b : {m_boletoMensalidade, m_pixMensalidade, m_abreCarne})
        botoes->addWidget(b);
    botoes->addStretch();
    lado->addLayout(botoes);
    lado->addWidget(painelCarne(aba));
    corpo->addLayout(lado, 1);
    coluna->addLayout(corpo, 1);

    connect(m_mensalidade->controle<DBLineEdit>(QStringLiteral("datacriada")), &DBLineEdit::entered,
            this, [this] { hojeSeVazio(m_dm->tblmensalidade, QStringLiteral("datacriada")); });
    // Entering an empty value field fills it from the member's fee.
    connect(m_mensalidade->controle<DBLineEdit>(QStringLiteral("valor")), &DBLineEdit::entered,
            this, &TForm10::valorDaMensalidade);
    return aba;
}

// The booklet panel: hidden until "Emissão carnê mensalidade" asks for it.
QWidget *TForm10::painelCarne(QWidget *parent)
{
    m_carne = new QGroupBox(parent);
    auto *grade = new QGridLayout(m_carne);
    // Grid layout: row 0 holds the title, row 1 the labels, row 2 the inputs and buttons, and row
    // 3 the note. Column 4 stretches so that columns 0 to 3 keep their width.
    grade->addWidget(titulo(QStringLiteral("EMISSÃO DE CARNÊ"), m_carne), 0, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("1º  Vencto"), m_carne), 1, 0);
    m_primeiroVencto = new QDateEdit(m_carne);
    m_primeiroVencto->setCalendarPopup(true);
    m_primeiroVencto->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Starts at today; mostrarCarne replaces it with the current fee row's due date when that date
    // is valid.
    m_primeiroVencto->setDate(QDate::currentDate());
    grade->addWidget(m_primeiroVencto, 2, 0);
    grade->addWidget(new QLabel(QStringLiteral("Número de parcelas"), m_carne), 1, 1);
    m_parcelas = new QLineEdit(m_carne);
    m_parcelas->setAlignment(Qt::AlignRight);
    // Room for eight digits plus 12 pixels of frame.
    m_parcelas->setFixedWidth(m_parcelas->fontMetrics().horizontalAdvance(u'0') * 8 + 12);
    grade->addWidget(m_parcelas, 2, 1);
    m_emiteCarne = botaoCobranca(QStringLiteral("Emissão carnê mensalidade"),
                                 QStringLiteral("TForm29"), m_carne, &TForm10::emitirCarne);
    grade->addWidget(m_emiteCarne, 2, 2);
    auto *fecha = new QPushButton(QStringLiteral("Fecha"), m_carne);
    fecha->setAutoDefault(false);
    // Hides the panel only; the dialog stays open.
    connect(fecha, &QPushButton::clicked, m_carne, &QWidget::hide);
    grade->addWidget(fecha, 2, 3);
    auto *nota = new QLabel(QStringLiteral("SERÁ CRIADO REGISTRO DE MENSALIDADE\nCASO NÃO EXISTE."),
                            m_carne);
    QFont f = nota->font();
    f.setBold(true);
    nota->setFont(f);
    grade->addWidget(nota, 3, 0, 1, 4);
    grade->setColumnStretch(4, 1);
    // The panel starts hidden.
    m_carne->hide();
    return m_carne;
}

QWidget *TForm10::abaServicos()
{
    Dataset *serv = m_dm->tblservicos;
    auto *aba = new QWidget(this);
    auto *coluna = new QVBoxLayout(aba);
    coluna->addWidget(titulo(QStringLiteral("CONTROLE DE SERVIÇOS"), aba));
    // The service list reads the price table and names TForm19 as its screen; the value and due
    // date are passed false for novaLinha.
    m_servico = new kit::Formulario(
        serv,
        {leitura("Registro", "id", 8), campoDe("Dt Criação", "dataservico", Controle::Data),
         Campo{.rotulo = QStringLiteral("Serviço"),
               .coluna = QStringLiteral("servico"),
               .controle = Controle::Lista,
               .largura = 40,
               .novaLinha = false,
               .lista = m_dm->tbltabservicos,
               .colunaLista = QStringLiteral("servico"),
               .tela = QStringLiteral("TForm19")},
         campoDe("Valor", "valor", Controle::Moeda, false),
         campoDe("Dt Vencto Pagto", "datavencto", Controle::Data, false),
         memo("Descrição", "descricao", 3)},
        aba);
    coluna->addWidget(m_servico);
    coluna->addWidget(titulo(QStringLiteral("REGISTROS DE SERVIÇOS REALIZADOS"), aba));
    auto *grade = new DBGrid(serv,
                             {colunaDe("id", "Registro"), colunaDe("dataservico", "Data"),
                              colunaDe("sservico", "Serviço"), colunaDe("valor", "Valor")},
                             aba);
    m_grades.insert(serv->objectName(), grade);
    coluna->addWidget(grade, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(barraDeFilhos(serv, aba));
    m_boletoServico = botaoCobranca(QStringLiteral("Emissão boleto individual"),
                                    QStringLiteral("TForm29"), aba, &TForm10::boletoServico);
    m_pixServico = botaoCobranca(QStringLiteral("PIX para pagamento"), QStringLiteral("TForm28"),
                                 aba, &TForm10::pixServico);
    rodape->addWidget(m_boletoServico);
    rodape->addWidget(m_pixServico);
    rodape->addStretch();
    coluna->addLayout(rodape);

    connect(m_servico->controle<DBLineEdit>(QStringLiteral("dataservico")), &DBLineEdit::entered,
            this, [this] { hojeSeVazio(m_dm->tblservicos, QStringLiteral("dataservico")); });
    connect(m_servico->controle<DBLineEdit>(QStringLiteral("datavencto")), &DBLineEdit::entered,
            this, [this] { hojeSeVazio(m_dm->tblservicos, QStringLiteral("dataservico")); });
    // Entering an empty value fills it from the price table.
    connect(m_servico->controle<DBLineEdit>(QStringLiteral("valor")), &DBLineEdit::entered, this,
            &TForm10::valorDoServico);
    return aba;
}

// Lays the grids out row by row in the given number of columns, each with its heading and a button
// that opens its editing screen, and puts the optional legend on the right.
QWidget *TForm10::abaSubRegistros(const QList<Grade> &grades, int colunas, QWidget *legenda)
{
    auto *aba = new QWidget(this);
    auto *linha = new QHBoxLayout(aba);
    linha->setContentsMargins(0, 0, 0, 0);
    auto *quadro = new QGridLayout;
    int i = 0;
    for (const Grade &g : grades) {
        auto *caixa = new QVBoxLayout;
        caixa->addWidget(titulo(g.cabecalho, aba));
        auto *grade = new DBGrid(g.dataset, g.colunas, aba);
        // Rows are coloured only when a colour column is given.
        if (!g.colunaCor.isEmpty())
            grade->colourRowsBy(g.colunaCor, g.cores);
        caixa->addWidget(grade, 1);
        auto *botao = new QPushButton(g.botao, aba);
        botao->setAutoDefault(false);
        const bool existe = Telas::existe(g.tela);
        botao->setEnabled(existe);
        if (!existe)
            botao->setToolTip(QStringLiteral("Disponível em breve"));
        // The screen name is captured by value, because the Grade list is gone when the button is
        // clicked.
        connect(botao, &QPushButton::clicked, this, [this, t = g.tela] { abrirSubRegistro(t); });
        auto *botoes = new QHBoxLayout;
        botoes->addWidget(botao);
        botoes->addStretch();
        caixa->addLayout(botoes);
        // Example: with 2 columns, the fourth grid (i = 3) goes to row 1, column 1.
        quadro->addLayout(caixa, i / colunas, i % colunas);
        m_grades.insert(g.dataset->objectName(), grade);
        // Keyed by screen class; a screen reused by two buttons would keep only the later one.
        m_botoes.insert(g.tela, botao);
        ++i;
    }
    linha->addLayout(quadro, 1);
    // A legend built with another parent is moved into this tab.
    if (legenda) {
        legenda->setParent(aba);
        linha->addWidget(legenda, 0, Qt::AlignTop);
    }
    return aba;
}

// The key is the dataset's object name; the result is null when no grid was registered for it.
DBGrid *TForm10::grade(const QString &dataset) const
{
    return m_grades.value(dataset);
}

// Null when no button opens that class.
QPushButton *TForm10::botaoTela(const QString &classe) const
{
    return m_botoes.value(classe);
}

void TForm10::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base so the session holds the current member as the dialog appears.
    marcarSocio();
}

// The current member is handed on to every other screen.
void TForm10::marcarSocio()
{
    // At end of data there is no current member, and the session keeps its earlier value.
    if (!m_socio->eof())
        sessao().id_socio = m_socio->value(QStringLiteral("id")).toInt();
    m_abas->setCurrentIndex(0);
}

void TForm10::mensalidadeDoTipo()
{
    // The fee lookup reads the type table directly rather than through a dataset.
    Consulta q(QStringLiteral("select mensalidade from tiposocio where id = :tipo "));
    q.bind(QStringLiteral(":tipo"), m_socio->value(QStringLiteral("tipo")));
    if (!q.exec() || !q.query().next())
        return; // no type, a type that is gone, or an error: the fee stays
    const QVariant fee = q.query().value(0);
    // A type with a null fee sets 0.0; a type whose fee is 25 sets 25.0.
    m_socio->setValue(QStringLiteral("mensalidade"), fee.isNull() ? 0.0 : fee.toDouble());
}

void TForm10::dataDoCadastro()
{
    // Only an empty date is filled; a typed date stays.
    if (m_socio->isNull(QStringLiteral("datacadastro")))
        m_socio->setValue(QStringLiteral("datacadastro"), QDate::currentDate());
}

// Beyond the masks, the office is told once of a CPF whose check digits are
// wrong or that another member already has; the record is saved as typed.
void TForm10::conferirCpf()
{
    const QString cpf = m_socio->value(QStringLiteral("cpf")).toString();
    // m_cpfAvisado holds the last CPF warned about, so leaving the field again with that CPF says
    // nothing, while a different CPF is checked afresh.
    if (cpf.isEmpty() || cpf == m_cpfAvisado)
        return;
    // Wrong check digits get a warning, and the duplicate query is skipped.
    if (!cpfValido(cpf)) {
        m_cpfAvisado = cpf;
        Mensagens::informar(QStringLiteral("CPF inválido"));
        return;
    }
    Consulta q(QStringLiteral("select id, nome from socio where cpf = :cpf and id <> :id "
                              "order by id limit 1"));
    q.bind(QStringLiteral(":cpf"), cpf);
    // While inserting, id 0 is bound, so any member with this CPF counts; otherwise the member's
    // own row is left out.
    q.bind(QStringLiteral(":id"), m_socio->state() == Dataset::State::Insert
                                      ? 0
                                      : m_socio->value(QStringLiteral("id")).toInt());
    // Only the first match, the lowest id given the order by and limit, is named.
    const QVector<QVariantList> outro = q.linhas();
    if (outro.isEmpty())
        return;
    m_cpfAvisado = cpf;
    Mensagens::informar(QStringLiteral("CPF já cadastrado para o sócio %1 - %2")
                            .arg(outro[0][0].toInt())
                            .arg(outro[0][1].toString()));
}

void TForm10::mostra()
{
    if (m_socio->state() != Dataset::State::Browse)
        m_socio->post(); // a failure is ignored; the move below tells of it
    // The member search is opened by class name, and the code below reads id_socio after abrir
    // returns.
    Telas::abrir(QStringLiteral("TForm20"));
    const int id = sessao().id_socio;
    // A pending record that cannot be saved keeps the dataset where it is; a
    // member another station added is found (locate reads the keys again).
    if (id > 0 && !m_socio->locate(id) && m_socio->rowOf(id) >= 0)
        Mensagens::informar(m_socio->lastError());
}

// An empty date of a history, fee or service row is today's; an empty list
// gets a new row for it.
void TForm10::hojeSeVazio(Dataset *dataset, const QString &coluna)
{
    if (!dataset->isNull(coluna))
        return;
    // Nothing is written when the row cannot be put into editing.
    if (dataset->edit())
        dataset->setValue(coluna, QDate::currentDate());
}

void TForm10::valorDaMensalidade()
{
    Dataset *mens = m_dm->tblmensalidade;
    if (!mens->isNull(QStringLiteral("valor")))
        return;
    // Example: with a member fee of 25.0 and an empty value, the row gets 25.0; a member with no
    // fee gives 0.0, since a null converts to 0.
    if (mens->edit())
        mens->setValue(QStringLiteral("valor"),
                       m_socio->value(QStringLiteral("mensalidade")).toDouble());
}

void TForm10::valorDoServico()
{
    Dataset *serv = m_dm->tblservicos;
    if (!serv->isNull(QStringLiteral("valor")))
        return;
    // Looked up by the row's service id in the price table.
    Consulta q(QStringLiteral("select valor from tabservicos where id = :servico "));
    q.bind(QStringLiteral(":servico"), serv->value(QStringLiteral("servico")));
    if (!q.exec() || !q.query().next())
        return; // no service chosen, or one that is gone: the value stays empty
    const QVariant preco = q.query().value(0);
    // A null price is stored as 0.0.
    if (serv->edit())
        serv->setValue(QStringLiteral("valor"), preco.isNull() ? 0.0 : preco.toDouble());
}

// The hand-over to the slip and PIX screens: the member and the row current
// in the grid (nothing current hands over 0).
void TForm10::entregar(int modulo, Dataset *linha)
{
    // The caller's module code is stored as given.
    sessao().imodulo = modulo;
    sessao().id_socio = m_socio->value(QStringLiteral("id")).toInt();
    // These read whatever row is current in the given dataset.
    sessao().pixvalor = linha->value(QStringLiteral("valor")).toDouble();
    sessao().iregistro = linha->value(QStringLiteral("id")).toInt();
}

void TForm10::boletoMensalidade()
{
    Dataset *mens = m_dm->tblmensalidade;
    entregar(10, mens);
    // One instalment of type "I", due on the row's own due date.
    sessao().numeroparcelas = 1;
    sessao().tipoboleto = QStringLiteral("I");
    sessao().basevencto = mens->value(QStringLiteral("datavencto")).toDate();
    Telas::abrir(QStringLiteral("TForm29"));
}

void TForm10::mostrarCarne()
{
    Dataset *mens = m_dm->tblmensalidade;
    const QDate vencto = mens->value(QStringLiteral("datavencto")).toDate();
    // An empty or invalid due date leaves the picker's previous date.
    if (vencto.isValid())
        m_primeiroVencto->setDate(vencto);
    m_carne->show();
}

void TForm10::emitirCarne()
{
    bool inteiro = false;
    // Leading and trailing spaces are trimmed, so " 12 " gives 12; text that is not a whole
    // number, such as "" or "1a", is refused with a message.
    const int parcelas = m_parcelas->text().trimmed().toInt(&inteiro);
    if (!inteiro) {
        Mensagens::informar(QStringLiteral("Número não é válido!"));
        return;
    }
    // The current fee row is handed over first, then the booklet's count, type "C" and first due
    // date.
    entregar(10, m_dm->tblmensalidade);
    sessao().numeroparcelas = parcelas;
    sessao().tipoboleto = QStringLiteral("C");
    sessao().basevencto = m_primeiroVencto->date();
    Telas::abrir(QStringLiteral("TForm29"));
}

void TForm10::boletoServico()
{
    // basevencto is not set here, so the session keeps whatever due date it held before.
    entregar(910, m_dm->tblservicos);
    sessao().numeroparcelas = 1;
    sessao().tipoboleto = QStringLiteral("I");
    Telas::abrir(QStringLiteral("TForm29"));
}

// The PIX screen takes the amount only; the member is the one set when the
// screen opened or at the last click of a bar.
void TForm10::pixMensalidade()
{
    Dataset *mens = m_dm->tblmensalidade;
    // Only the amount and the module change; id_socio and iregistro stay as last set.
    sessao().pixvalor = mens->value(QStringLiteral("valor")).toDouble();
    sessao().imodulo = 10;
    Telas::abrir(QStringLiteral("TForm28"));
}

void TForm10::pixServico()
{
    Dataset *serv = m_dm->tblservicos;
    sessao().pixvalor = serv->value(QStringLiteral("valor")).toDouble();
    sessao().imodulo = 910;
    Telas::abrir(QStringLiteral("TForm28"));
}

// A pending member is stored first. If it is still being inserted afterwards, 0 is handed over as
// the member, and qMax turns a negative id into 0.
void TForm10::abrirSubRegistro(const QString &classe)
{
    if (m_socio->state() != Dataset::State::Browse)
        m_socio->post(); // a failure leaves the record as it was
    sessao().id_socio = m_socio->state() == Dataset::State::Insert
                            ? 0
                            : qMax(0, m_socio->value(QStringLiteral("id")).toInt());
    Telas::abrir(classe);
    // After the screen returns, the member is put back into editing.
    m_socio->edit();
}

void TForm10::abrirDocumento(const QString &classe)
{
    // Unlike abrirSubRegistro, nothing is stored before the document screen opens.
    sessao().id_socio = m_socio->value(QStringLiteral("id")).toInt();
    Telas::abrir(classe);
}

} // namespace navelo
