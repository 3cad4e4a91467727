/*
 * Builds the pieces of the data screens: forms of bound controls laid out from a table of Campo, a
 * photo box, side tabs, search and progress windows, and the register screens that combine them.
 * TelaCadastro stacks a banner, a Formulario, a DBGrid, a DBNavigator bar and "Fecha" in one
 * vertical layout, in that order. TelaSubRegistro builds on it by inserting the member's name row
 * and any notes by position into that layout. It also sets the member column after "Novo" and
 * "Editar", and identifies the member on the first show, closing the screen through a deferred
 * call when it cannot. Formulario hands each Campo to criar, which binds the column with
 * boundField and sizes the control with larguraPadrao.
 */
#include "formkit.h"

#include "dataset.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dbimage.h"
#include "dblookup.h"
#include "dbmemo.h"
#include "entercomotab.h"
#include "kiticons.h"
#include "mensagens.h"
#include "sessao.h"
#include "telas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace navelo::kit {

namespace {

// Upper-cases what is typed, as it is typed.
class Maiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place and always answers Acceptable, so nothing typed is ever refused;
    // the cursor argument is left alone.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Width in characters, decided in this order: an explicit largura, then the kind of control, then
// the kind of column, then the mask, then the column size.
int larguraPadrao(const Campo &campo, const FieldDef *f)
{
    if (campo.largura > 0)
        return campo.largura;
    switch (campo.controle) {
    case Controle::Data:
        return 11;
    case Controle::Moeda:
        return 13;
    case Controle::Lista:
    case Controle::Combo:
        return 24;
    default:
        break;
    }
    if (f->kind == FieldKind::Date)
        return 11;
    if (f->kind == FieldKind::Integer)
        return 8;
    if (f->kind == FieldKind::Double || f->kind == FieldKind::Float)
        return 12;
    if (!f->mask.isEmpty())
        return int(f->mask.section(u';', 0, 0).remove(u'\\').remove(u'!').size()) + 2;
    // The column size is clamped to between 4 and 50: a size of 80 gives 50, and a size of 2 gives
    // 4.
    return qBound(4, f->size, 50);
}

// NoFocus keeps these buttons out of Tab and Enter-as-Tab, so moving through a form never stops on
// them.
QToolButton *botaoPequeno(const QIcon &icon, const QString &dica, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icon);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The tab bar of AbasLaterais: the style draws the tab shapes for a column
// on the left, and the captions are drawn unrotated.
class BarraLateral : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // The returned width is the larger of the base hint's height and the caption's advance plus
    // 28; the height is one text line plus 16. A 100-pixel caption therefore gets a tab at least
    // 128 wide.
    QSize tabSizeHint(int index) const override
    {
        const QSize s = QTabBar::tabSizeHint(index);
        return {qMax(s.height(), fontMetrics().horizontalAdvance(tabText(index)) + 28),
                fontMetrics().height() + 16};
    }

    // Each tab's shape is drawn with the bar's own shape. Only for the label is the shape switched
    // to RoundedNorth, which makes the style draw the caption horizontally.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            p.drawControl(QStyle::CE_TabBarTabShape, opt);
            opt.shape = QTabBar::RoundedNorth;
            p.drawControl(QStyle::CE_TabBarTabLabel, opt);
        }
    }
};

} // namespace

// The West position turns the bar into a column; BarraLateral supplies the wide, horizontal
// captions.
AbasLaterais::AbasLaterais(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new BarraLateral(this));
    setTabPosition(QTabWidget::West);
}

// Row height is one text line plus 6. Because Tab key navigation is off, Tab leaves the grid
// instead of moving between its cells.
void gradeDeConsulta(QTableView *grade)
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setTabKeyNavigation(false);
    grade->setWordWrap(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Installs a new layout on janela, so janela must not already have one. Order from top: banner,
// grid (which takes the spare height), filter caption, then the filter beside "Fecha".
void janelaDeBusca(QDialog *janela, const QString &titulo, QTableView *grade,
                   const QString &rotuloFiltro, QLineEdit *filtro,
                   const std::function<void(int linha)> &escolher,
                   const std::function<void()> &filtrar)
{
    auto *coluna = new QVBoxLayout(janela);
    coluna->addWidget(banner(titulo, janela));
    gradeDeConsulta(grade);
    coluna->addWidget(grade, 1);
    // Only the row number reaches escolher; closing the window after a choice is up to escolher.
    QObject::connect(grade, &QTableView::doubleClicked, janela,
                     [escolher](const QModelIndex &index) { escolher(index.row()); });

    auto *rotulo = new QLabel(rotuloFiltro, janela);
    // The caption's mnemonic moves the focus to the filter.
    rotulo->setBuddy(filtro);
    coluna->addWidget(rotulo);
    auto *fecha = new QPushButton(QStringLiteral("Fecha"), janela);
    // With autoDefault off, "Fecha" never becomes the dialog's default button for Enter.
    fecha->setAutoDefault(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(filtro, 1);
    rodape->addWidget(fecha);
    coluna->addLayout(rodape);
    QObject::connect(fecha, &QPushButton::clicked, janela, &QDialog::reject);
    // textChanged also fires on text set by code; its argument is dropped, so filtrar reads the
    // filter itself.
    QObject::connect(filtro, &QLineEdit::textChanged, janela, [filtrar] { filtrar(); });
    instalarEnterComoTab(janela);
}

// A minimum duration of 0 shows the window at once. With auto close and auto reset off, it stays
// at the last step until the caller deletes it. Its width is 48 average characters.
QProgressDialog *janelaDeAndamento(const QString &titulo, int passos, QWidget *parent)
{
    auto *janela = new QProgressDialog(parent);
    janela->setWindowTitle(titulo);
    janela->setWindowModality(Qt::WindowModal);
    janela->setCancelButtonText(QStringLiteral("Cancelar"));
    janela->setAutoClose(false);
    janela->setAutoReset(false);
    janela->setMinimumDuration(0);
    janela->setMinimumWidth(janela->fontMetrics().averageCharWidth() * 48);
    janela->setRange(0, passos);
    janela->setValue(0);
    return janela;
}

QLabel *banner(const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    QFont f = label->font();
    f.setPixelSize(16);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(0, 4, 0, 4);
    return label;
}

// The trailing stretch keeps the control under its caption when the row is taller. The caller must
// add the returned layout somewhere.
QVBoxLayout *comRotulo(const QString &rotulo, QWidget *controle, QWidget *parent, bool obrigatorio)
{
    auto *celula = new QVBoxLayout;
    celula->setSpacing(2);
    auto *l = new QLabel(rotulo, parent);
    if (obrigatorio) {
        QFont negrito = l->font();
        negrito.setBold(true);
        l->setFont(negrito);
    }
    l->setBuddy(controle);
    celula->addWidget(l);
    celula->addWidget(controle);
    celula->addStretch();
    return celula;
}

// Loads once at construction, so the label shows the current row from the start.
DBText::DBText(Dataset *dataset, const QString &column, QWidget *parent)
    : QLabel(parent), DataLink(dataset, column, "kit::DBText")
{
    follow(this);
    load();
}

void DBText::load()
{
    Dataset *ds = dataset();
    // Shows empty text when there is no dataset, or it is closed or has no rows.
    setText(ds && ds->isOpen() && !ds->isEmpty() ? ds->displayText(column()) : QString());
}

CaixaFoto::CaixaFoto(Dataset *dataset, const QString &column, const QString &nameColumn,
                     int ntabela, QWidget *parent)
    : QWidget(parent), m_dataset(dataset), m_nome(nameColumn), m_ntabela(ntabela),
      m_imagem(new DBImage(dataset, column, this)),
      m_camera(botaoPequeno(cameraIcon(), QStringLiteral("Capturar foto"), this)),
      m_excluir(botaoPequeno(clearIcon(), QStringLiteral("Excluir foto"), this))
{
    // The name column is bound only when one is given; a question set with setPergunta can stand
    // in for it.
    if (!nameColumn.isEmpty())
        boundField(dataset, nameColumn, "kit::CaixaFoto (name)");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_imagem, 1);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(m_camera);
    buttons->addWidget(m_excluir);
    buttons->addStretch();
    row->addLayout(buttons);
    m_imagem->setFixedSize(120, 150);
    // The capture screen comes with the photo capture; until then the
    // button says why it does nothing.
    const bool captura = Telas::existe(QStringLiteral("TForm117"));
    m_camera->setEnabled(captura);
    if (!captura)
        m_camera->setToolTip(QStringLiteral("Capturar foto (disponível em breve)"));
    connect(m_camera, &QToolButton::clicked, this, &CaixaFoto::capturar);
    connect(m_excluir, &QToolButton::clicked, this, &CaixaFoto::excluir);
}

// Saves first: through m_gravar when set, otherwise with post() only while editing or inserting.
// The capture opens even when the save fails.
void CaixaFoto::capturar()
{
    if (m_gravar) {
        m_gravar();
    } else {
        const auto state = m_dataset->state();
        if (state == Dataset::State::Edit || state == Dataset::State::Insert)
            m_dataset->post(); // a failure leaves the row as it was
    }
    // The target is put in the session before the capture screen opens.
    sessao().ntabela = m_ntabela;
    Telas::abrir(QStringLiteral("TForm117"));
    emit capturada();
}

void CaixaFoto::excluir()
{
    // With no question set, the name column's value is used: "ANA" gives "Deseja realmente excluir
    // a imagem do ANA ?". Answering no changes nothing.
    const QString pergunta = !m_pergunta.isEmpty()
                                 ? m_pergunta
                                 : QStringLiteral("Deseja realmente excluir a imagem do ") +
                                       m_dataset->value(m_nome).toString() + QStringLiteral(" ?");
    if (!Mensagens::confirmar(pergunta))
        return;
    m_imagem->clearPicture();
}

Formulario::Formulario(Dataset *dataset, const QList<Campo> &campos, QWidget *parent)
    : QWidget(parent), m_dataset(dataset)
{
    auto *linhas = new QVBoxLayout(this);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(6);
    QHBoxLayout *linha = nullptr;
    QGroupBox *grupo = nullptr;
    for (const Campo &campo : campos) {
        // A line starts at the first field and at each novaLinha. The previous line gets a
        // trailing stretch so its controls stay to the left, and the group is forgotten so a frame
        // never spans lines.
        if (!linha || campo.novaLinha) {
            if (linha)
                linha->addStretch();
            linha = new QHBoxLayout;
            linha->setSpacing(10);
            linhas->addLayout(linha);
            grupo = nullptr;
        }
        if (!campo.grupo.isEmpty()) {
            // Consecutive fields on one line with the same group title share one frame; a
            // different title opens a new one. For example, two Marca fields titled "Dias" share a
            // frame, and the next field without a group stands outside it.
            if (!grupo || grupo->title() != campo.grupo) {
                grupo = new QGroupBox(campo.grupo, this);
                auto *caixas = new QHBoxLayout(grupo);
                caixas->setContentsMargins(8, 4, 8, 4);
                linha->addWidget(grupo);
            }
            // Grouped controls get no caption and no m_rotulos entry; a Marca carries its own
            // text.
            QWidget *w = criar(campo);
            w->setParent(grupo);
            grupo->layout()->addWidget(w);
            // Keys are lower-cased, so lookups ignore case. A repeated column replaces the earlier
            // control in the map.
            m_controles.insert(campo.coluna.toLower(), w);
            continue;
        }
        grupo = nullptr;
        QWidget *w = criar(campo);
        m_controles.insert(campo.coluna.toLower(), w);
        // Opcoes and Marca title themselves, and an empty rotulo means no caption. The leading
        // stretch pushes such controls to the bottom of the cell, level with captioned ones.
        const bool titulado = campo.controle == Controle::Opcoes ||
                              campo.controle == Controle::Marca || campo.rotulo.isEmpty();
        if (titulado) {
            auto *celula = new QVBoxLayout;
            celula->setSpacing(2);
            celula->addStretch();
            comSufixo(celula, w, campo.sufixo);
            // Only a Memo gets stretch factor 1, so it takes the line's spare width.
            linha->addLayout(celula, campo.controle == Controle::Memo ? 1 : 0);
            continue;
        }
        auto *celula = new QVBoxLayout;
        celula->setSpacing(2);
        auto *rotulo = new QLabel(campo.rotulo, this);
        // The column was bound by criar above. The caption is bold for a required column, except
        // on a Leitura control, which cannot be typed into.
        const FieldDef *f = dataset->field(campo.coluna);
        if (f->required && campo.controle != Controle::Leitura) {
            QFont bold = rotulo->font();
            bold.setBold(true);
            rotulo->setFont(bold);
        }
        // Composite controls pass focus to an inner widget, so the mnemonic goes to their focus
        // proxy.
        rotulo->setBuddy(w->focusProxy() ? w->focusProxy() : w);
        m_rotulos.insert(campo.coluna.toLower(), rotulo);
        celula->addWidget(rotulo);
        comSufixo(celula, w, campo.sufixo);
        celula->addStretch();
        linha->addLayout(celula, campo.controle == Controle::Memo ? 1 : 0);
    }
    if (linha)
        linha->addStretch();
    linhas->addStretch();
}

void Formulario::comSufixo(QVBoxLayout *celula, QWidget *controle, const QString &sufixo)
{
    if (sufixo.isEmpty()) {
        celula->addWidget(controle);
        return;
    }
    auto *juntos = new QHBoxLayout;
    juntos->setSpacing(4);
    juntos->addWidget(controle);
    juntos->addWidget(new QLabel(sufixo, this));
    celula->addLayout(juntos);
}

// An unknown column aborts the program instead of returning null; tem() checks first. The template
// version returns null when the control is of another type.
QWidget *Formulario::controle(const QString &coluna) const
{
    QWidget *w = m_controles.value(coluna.toLower());
    if (!w)
        qFatal("Formulario over %s has no control for column '%s'",
               qPrintable(m_dataset->objectName()), qPrintable(coluna));
    return w;
}

QWidget *Formulario::criar(const Campo &campo)
{
    const FieldDef *f = &boundField(m_dataset, campo.coluna, "kit::Formulario");
    const int chars = larguraPadrao(campo, f);
    // Pixels are characters times the average character width plus 14; 8 characters at 7 pixels
    // give 70.
    const int largura = chars * fontMetrics().averageCharWidth() + 14;
    switch (campo.controle) {
    case Controle::Texto: {
        auto *e = new DBEdit(m_dataset, campo.coluna, this);
        // The validator is parented to the editor and is deleted with it.
        if (campo.maiusculas)
            e->setValidator(new Maiusculas(e));
        e->setFixedWidth(largura);
        return e;
    }
    case Controle::Leitura: {
        auto *e = new DBEdit(m_dataset, campo.coluna, this);
        // NoFocus makes Tab and Enter skip the read-only editor. The base colour is set to the
        // window colour so it reads as text, not as an input.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(largura);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
        return e;
    }
    case Controle::Data: {
        auto *e = new DBDateEdit(m_dataset, campo.coluna, this);
        e->setFixedWidth(largura);
        return e;
    }
    case Controle::Moeda: {
        auto *e = new DBMoneyEdit(m_dataset, campo.coluna, this);
        e->setFixedWidth(largura);
        return e;
    }
    case Controle::Lista: {
        DBLookupCombo *l = nullptr;
        // A query's rows (escolhas) take precedence over a reference dataset.
        if (campo.escolhas) {
            l = new DBLookupCombo(m_dataset, campo.coluna, campo.escolhas, this);
        } else {
            l = new DBLookupCombo(m_dataset, campo.coluna, campo.lista, campo.colunaLista, this);
        }
        l->comboBox()->setFixedWidth(largura);
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        l->setClearButtonVisible(campo.limpar);
        if (!campo.tela.isEmpty()) {
            const QString tela = campo.tela;
            l->setAddScreen([tela] { Telas::abrir(tela); });
            // When the add screen does not exist, its button stays visible but disabled.
            if (!Telas::existe(tela))
                l->addButton()->setEnabled(false);
        }
        return l;
    }
    case Controle::Opcoes:
        // No width is applied; the group sizes itself to its options.
        return new DBRadioGroup(m_dataset, campo.coluna, campo.rotulo, campo.opcoes, campo.colunas,
                                this);
    case Controle::Marca:
        return new DBCheckBox(m_dataset, campo.coluna, campo.rotulo, this);
    case Controle::Memo: {
        auto *m = new DBMemo(m_dataset, campo.coluna, this);
        m->setMinimumWidth(largura);
        // The height holds linhas lines plus 12: 4 lines at a 16-pixel spacing give 76.
        m->setFixedHeight(m->fontMetrics().lineSpacing() * campo.linhas + 12);
        return m;
    }
    case Controle::Combo: {
        QStringList textos;
        for (const auto &[texto, codigo] : campo.opcoes)
            textos << texto;
        auto *c = new DBComboBox(m_dataset, campo.coluna, textos, this);
        // Wide enough for the longest text offered.
        c->setFixedWidth(qMax(largura, c->minimumSizeHint().width()));
        return c;
    }
    case Controle::Foto: {
        // An empty question is also set; excluir then builds its own from the name column.
        auto *caixa = new CaixaFoto(m_dataset, campo.coluna, campo.colunaNome, campo.ntabela, this);
        caixa->setPergunta(campo.pergunta);
        return caixa;
    }
    case Controle::Senha: {
        // A password control without cifra aborts the program while the screen is built.
        if (!campo.cifra)
            qFatal("kit::Formulario: password column '%s' has no cifra", qPrintable(campo.coluna));
        auto *e = new DBSenha(m_dataset, campo.coluna, campo.cifra, this);
        e->setFixedWidth(largura);
        return e;
    }
    }
    // Reached only for a value of Controle that the switch does not handle.
    qFatal("kit::Formulario: column '%s' has no kind of control", qPrintable(campo.coluna));
}

QList<DBNavigator::Button> barraCurta()
{
    // DBNavigator shows buttons in enum order, so the order of this list does not matter.
    return {DBNavigator::Novo, DBNavigator::Excluir, DBNavigator::Editar, DBNavigator::Gravar,
            DBNavigator::Cancelar};
}

QList<DBNavigator::Button> barraLarga()
{
    return {DBNavigator::Anterior, DBNavigator::Proximo,  DBNavigator::Novo,
            DBNavigator::Excluir,  DBNavigator::Editar,   DBNavigator::Gravar,
            DBNavigator::Cancelar, DBNavigator::Atualizar};
}

TelaCadastro::TelaCadastro(const Cadastro &definicao, QWidget *parent) : QDialog(parent)
{
    // "TForm11" becomes the object name "Form11".
    setObjectName(
        QString(definicao.classe).replace(QStringLiteral("TForm"), QStringLiteral("Form")));
    setWindowTitle(definicao.titulo);
    resize(definicao.tamanho);
    // Layout indices are banner 0, form 1, grid 2, footer 3; TelaSubRegistro inserts by these
    // positions.
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(banner(definicao.faixa, this));
    m_form = new Formulario(definicao.dataset, definicao.campos, this);
    coluna->addWidget(m_form);
    m_grade = new DBGrid(definicao.dataset, definicao.grade, this);
    m_grade->setEditable(definicao.gradeEditavel);
    coluna->addWidget(m_grade, 1);
    auto *rodape = new QHBoxLayout;
    m_barra = new DBNavigator(definicao.dataset, definicao.barra, this);
    rodape->addWidget(m_barra);
    rodape->addStretch();
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    m_fecha->setAutoDefault(false);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    rodape->addWidget(m_fecha);
    coluna->addLayout(rodape);
    instalarEnterComoTab(this);
}

void TelaCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so the columns are fitted to the grid's shown width.
    m_grade->fitColumns();
}

namespace {

Cadastro comoCadastro(const SubRegistro &d)
{
    // Sub-register screens always get the short bar.
    return {.classe = d.classe,
            .titulo = d.titulo,
            .faixa = d.faixa,
            .dataset = d.dataset,
            .campos = d.campos,
            .grade = d.grade,
            .barra = barraCurta(),
            .gradeEditavel = d.gradeEditavel,
            .tamanho = d.tamanho};
}

} // namespace

TelaSubRegistro::TelaSubRegistro(const SubRegistro &definicao, QWidget *parent)
    : TelaCadastro(comoCadastro(definicao), parent), m_dataset(definicao.dataset),
      m_socio(definicao.dataset->master()), m_nome(new QLineEdit(this))
{
    boundField(m_socio, QStringLiteral("nome"), "kit::TelaSubRegistro (member)");
    boundField(m_dataset, QStringLiteral("socio"), "kit::TelaSubRegistro (member link)");

    // The member's name, under the banner.
    m_nome->setReadOnly(true);
    m_nome->setFocusPolicy(Qt::NoFocus);
    m_nome->setFixedWidth(60 * fontMetrics().averageCharWidth() + 14);
    QPalette p = m_nome->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    m_nome->setPalette(p);
    auto *linhaSocio = new QHBoxLayout;
    if (definicao.rotuloSocio) {
        auto *rotulo = new QLabel(QStringLiteral("Sócio"), this);
        rotulo->setBuddy(m_nome);
        linhaSocio->addWidget(rotulo);
    }
    linhaSocio->addWidget(m_nome);
    linhaSocio->addStretch();
    auto *coluna = static_cast<QVBoxLayout *>(layout()); // banner, fields, grid, bar
    // Index 1 puts the name row right under the banner. The notes' index 3 counts this row, so the
    // notes land between the fields and the grid.
    coluna->insertLayout(1, linhaSocio);
    if (!definicao.notas.isEmpty()) {
        auto *notas = new QVBoxLayout;
        notas->setSpacing(0);
        for (const QString &nota : definicao.notas) {
            auto *l = new QLabel(nota, this);
            l->setWordWrap(true);
            notas->addWidget(l);
        }
        coluna->insertLayout(3, notas);
    }
    // Each button click on the bar passes through darAoSocio.
    barra()->setAfterClick([this](DBNavigator::Button b) { darAoSocio(b); });
    // Runs last, when every control, the name row and the bar's handler already exist.
    if (definicao.regras)
        definicao.regras(*this);
}

void TelaSubRegistro::showEvent(QShowEvent *event)
{
    TelaCadastro::showEvent(event);
    // Only the first show identifies the member. The flag is set before the attempt, so a failure
    // is not retried when the screen is shown again.
    if (m_identificado)
        return;
    m_identificado = true;
    if (identificarSocio())
        return;
    // Told and closed once the screen's own loop runs, so that it ends.
    QTimer::singleShot(0, this, [this] {
        Mensagens::informar(m_motivo);
        reject();
    });
}

bool TelaSubRegistro::identificarSocio()
{
    // Zero or a negative id in the session means no member was chosen.
    const int id = sessao().id_socio;
    if (id <= 0) {
        m_motivo = QStringLiteral("Sócio não identificado!");
        return false;
    }
    // The member being edited stays where it is (a change it cannot save yet
    // does not keep its rows from being edited); another one is moved to,
    // which saves a pending change first (a member another station added is
    // found: locate reads the keys again).
    const bool jaAtual = m_socio->currentId() == id && m_socio->state() != Dataset::State::Insert;
    if (!jaAtual && !m_socio->locate(id)) {
        // When the row exists but locate still failed (for example, the pending change could not
        // be saved), the dataset's own error is shown.
        m_motivo = m_socio->rowOf(id) < 0 ? QStringLiteral("Sócio não identificado!")
                                          : m_socio->lastError();
        return false;
    }
    m_nome->setText(m_socio->value(QStringLiteral("nome")).toString());
    return true;
}

void TelaSubRegistro::darAoSocio(DBNavigator::Button botao)
{
    // Uses the session's id, not the member dataset's current row. It runs after the button's
    // action, so it sets the value on the new or edited row.
    if (botao == DBNavigator::Novo || botao == DBNavigator::Editar)
        m_dataset->setValue(QStringLiteral("socio"), sessao().id_socio);
}

} // namespace navelo::kit
