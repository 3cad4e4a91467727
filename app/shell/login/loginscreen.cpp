/*
 * Builds and runs the login dialog. The constructor lays out the picture header, the two fields
 * and the two buttons; then, when the shared `tblusuarios` dataset opens with no rows, it creates
 * a first administrator account. Each press of "Acessa" scans the dataset rows for an exact login
 * whose stored password passes passwordhash::conferir. On a match it fills m_logado and replaces a
 * password still stored plain with its hash. closeEvent and reject refuse to close until acessa or
 * encerra sets fPodeFechar just before calling done(), and the caller learns the outcome only
 * through logado() and encerrar() after exec() returns.
 */
#include "loginscreen.h"

#include "datamodule.h"
#include "dataset.h"
#include "deployment.h"
#include "entercomotab.h"
#include "firstadmindialog.h"
#include "loginkit.h"
#include "mensagens.h"
#include "passwordhash.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace navelo {

namespace {

// The dialog and the header picture share this width, so the picture spans the whole window.
constexpr int kLargura = 452;
constexpr int kAltura = 400;
// Height of the picture; the other 167 pixels of kAltura go to the title and the fields.
constexpr int kAlturaFigura = 233;

// The picture at the top of the screen with the program's name over it.
class Cabecalho : public QWidget
{
public:
    // The SVG renderer only paints the background; the two lines of the name are labels laid over
    // it, and the stretch at the end pushes them to the top.
    explicit Cabecalho(QWidget *parent)
        : QWidget(parent), m_figura(QStringLiteral(":/login/cabecalhologin.svg"), this)
    {
        setFixedSize(kLargura, kAlturaFigura);
        QFont fonte(QStringLiteral("Tahoma"));
        fonte.setPixelSize(35);
        auto *linhas = new QVBoxLayout(this);
        linhas->setContentsMargins(20, 12, 20, 0);
        linhas->setSpacing(0);
        for (const QString &texto :
             {QStringLiteral("Gestão de Sindicato"), QStringLiteral("Pescadores")}) {
            auto *linha = new QLabel(texto, this);
            linha->setFont(fonte);
            // Black is set in each label's own palette, so the name does not take the colour of
            // the application's palette over the picture.
            QPalette cores = linha->palette();
            cores.setColor(QPalette::WindowText, Qt::black);
            linha->setPalette(cores);
            linhas->addWidget(linha);
        }
        linhas->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The picture is stretched to the whole widget, which setFixedSize keeps at kLargura by
        // kAlturaFigura.
        m_figura.render(&p, rect());
    }

private:
    QSvgRenderer m_figura;
};

} // namespace

// The screen is built first, then the dataset is opened if needed and moved to its first row. An
// empty senhaInicial falls back to FirstAdminDialog::pedirSenha, so a caller passes its own
// function only to answer without that dialog.
TForm6::TForm6(TDM *dm, QWidget *parent, SenhaInicial senhaInicial) : QDialog(parent), m_dm(dm)
{
    fPodeFechar = false;
    montarTela();

    Dataset *usuarios = m_dm->tblusuarios;
    if (!usuarios->isOpen())
        usuarios->open();
    usuarios->first();
    // isOpen is tested again because open can fail. A table that could not be opened creates no
    // account, and localizar then has no rows to match.
    if (usuarios->isOpen() && usuarios->isEmpty())
        criarPrimeiraConta(senhaInicial ? senhaInicial : &FirstAdminDialog::pedirSenha);
}

void TForm6::montarTela()
{
    setWindowTitle(QStringLiteral("Login de usuário"));
    // CustomizeWindowHint with only the title and close hints leaves out the minimize and maximize
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(kLargura, kAltura);

    auto *titulo = new QLabel(QStringLiteral("ACESSO AO SISTEMA"), this);
    QFont fonteTitulo(QStringLiteral("Tahoma"));
    fonteTitulo.setPixelSize(19);
    fonteTitulo.setBold(true);
    titulo->setFont(fonteTitulo);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFixedHeight(36);
    titulo->setStyleSheet(QStringLiteral("color: palette(highlight);"
                                         "border-bottom: 2px solid palette(highlight);"));

    m_usuario = new QLineEdit(this);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    m_usuario->setMaxLength(kMaxLogin);
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("Edit2"));
    // The password field takes at most kMaxSenha characters, the same limit criarPrimeiraConta
    // applies to a password supplied by the installation.
    prepararCampoSenha(m_senha, passwordhash::kMaxSenha);

    m_indicador = new QLabel(this);
    m_indicador->setPixmap(
        QIcon(QStringLiteral(":/login/usuarioencontrado.svg")).pixmap(QSize(20, 20)));
    m_indicador->setToolTip(QStringLiteral("Usuário cadastrado"));
    m_indicador->setFixedSize(22, 22);
    // Hidden until usuarioDigitado finds the typed login among the rows.
    m_indicador->hide();

    m_acessa = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                               QStringLiteral("Acessa"), this);
    m_encerra = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral("Encerra"), this);
    for (QPushButton *b : {m_acessa, m_encerra}) {
        b->setFixedWidth(112);
        // Neither button is auto-default, so Enter in a field does not press one through the
        // dialog's default-button handling.
        b->setAutoDefault(false);
    }

    // Column 0 holds the captions and fields and takes all spare width. Column 1 holds the
    // indicator, column 2 is a 24-pixel gap and column 3 holds the buttons, on the rows of the two
    // fields. Row 4 absorbs spare height, so the rows stay at the top.
    auto *campos = new QGridLayout;
    campos->setContentsMargins(28, 10, 28, 14);
    campos->setHorizontalSpacing(8);
    campos->setVerticalSpacing(3);
    campos->addWidget(new QLabel(QStringLiteral("Nome do usuário"), this), 0, 0);
    campos->addWidget(m_usuario, 1, 0);
    campos->addWidget(m_indicador, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), this), 2, 0);
    campos->addWidget(m_senha, 3, 0);
    campos->addWidget(m_acessa, 1, 3);
    campos->addWidget(m_encerra, 3, 3);
    campos->setColumnMinimumWidth(1, 22);
    campos->setColumnStretch(0, 1);
    campos->setColumnMinimumWidth(2, 24);
    campos->setRowMinimumHeight(2, 26);
    campos->setRowStretch(4, 1);

    auto *tela = new QVBoxLayout(this);
    tela->setContentsMargins(0, 0, 0, 0);
    tela->setSpacing(0);
    tela->addWidget(new Cabecalho(this));
    tela->addWidget(titulo);
    tela->addLayout(campos, 1);

    // textChanged also fires when acessa clears the field, so the indicator is worked out again
    // for the empty text.
    connect(m_usuario, &QLineEdit::textChanged, this, &TForm6::usuarioDigitado);
    connect(m_acessa, &QPushButton::clicked, this, &TForm6::acessa);
    connect(m_encerra, &QPushButton::clicked, this, &TForm6::encerra);

    instalarEnterComoTab(this);
}

// The installation's password is used when it is non-empty and at most kMaxSenha characters long.
// Otherwise the callback is asked, and a declined or empty answer creates nothing, so the table
// stays empty and the next start asks again.
void TForm6::criarPrimeiraConta(const SenhaInicial &senhaInicial)
{
    QString senha = Deployment::initialAdminPassword();
    // Nobody could type a longer one into the login's password field.
    if (senha.isEmpty() || senha.size() > passwordhash::kMaxSenha) {
        // The set-up dialog gets the login's parent, because the login itself is still being
        // constructed here and is not shown.
        const std::optional<QString> definida = senhaInicial(parentWidget());
        if (!definida || definida->isEmpty())
            return;
        senha = *definida;
    }

    // A failure leaves the table empty: no login succeeds and the next start
    // tries again.
    Dataset *usuarios = m_dm->tblusuarios;
    // When insert fails, the method returns before any value is set.
    if (!usuarios->insert())
        return;
    usuarios->setValue(QStringLiteral("nome"), QStringLiteral("Administrador"));
    usuarios->setValue(QStringLiteral("login"), QStringLiteral("Administrador"));
    // When gerarHash succeeds the row holds the hashed form, so the first login does not take the
    // plain-to-hash path in acessa.
    usuarios->setValue(QStringLiteral("senha"), passwordhash::gerarHash(senha));
    usuarios->setValue(QStringLiteral("tipo"), QStringLiteral("A"));
    // A refused post is cancelled, so the dataset is not left in insert state holding the
    // half-written row.
    if (!usuarios->post())
        usuarios->cancel();
}

std::optional<UsuarioLogado> TForm6::logado() const
{
    return m_logado;
}

// tentativas is reset on every show, so the attempts are counted for each showing of the screen,
// not once for the object. raise and activateWindow bring the screen in front of other windows and
// give it the keyboard.
void TForm6::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    tentativas = 0;
    m_usuario->setFocus();
}

// While fPodeFechar is false the close is ignored, so the person cannot leave without logging in
// or pressing "Encerra".
void TForm6::closeEvent(QCloseEvent *event)
{
    if (!fPodeFechar) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Nothing happens while fPodeFechar is false. acessa and encerra set it and then call done()
// directly, which does not pass through here.
void TForm6::reject()
{
    // Escape and the close button end up here.
    if (fPodeFechar)
        QDialog::reject();
}

// The field takes at most 20 characters, so a longer name never gets here.
void TForm6::usuarioDigitado(const QString &texto)
{
    const Dataset *usuarios = m_dm->tblusuarios;
    bool existe = false;
    // Each row is read with valueAt instead of moving the cursor, so typing never changes the
    // dataset's current row. The comparison is exact and case-sensitive: "administrador" does not
    // show the indicator for the login "Administrador".
    for (int linha = 0; linha < usuarios->recordCount() && !existe; ++linha)
        existe = usuarios->valueAt(linha, QStringLiteral("login")).toString() == texto;
    m_indicador->setVisible(existe);
}

// Several rows may share a login. They are tried in order and the first whose stored password
// conferir accepts wins; a row with the right login but another password is skipped, not treated
// as a failure.
int TForm6::localizar(const QString &login, const QString &senha) const
{
    const Dataset *usuarios = m_dm->tblusuarios;
    for (int linha = 0; linha < usuarios->recordCount(); ++linha) {
        if (usuarios->valueAt(linha, QStringLiteral("login")).toString() != login)
            continue;
        if (passwordhash::conferir(senha,
                                   usuarios->valueAt(linha, QStringLiteral("senha")).toString()))
            return linha;
    }
    return -1;
}

// Moves the cursor to the matched row and replaces its senha with the hash of what was just typed.
// An empty hash, a refused setValue or a refused post cancels the change, so the row keeps its
// plain password and the next login tries again.
void TForm6::trocarSenhaPorHash(int linha, const QString &senha)
{
    Dataset *usuarios = m_dm->tblusuarios;
    if (!usuarios->moveTo(linha))
        return;
    const QString hash = passwordhash::gerarHash(senha);
    if (hash.isEmpty() || !usuarios->setValue(QStringLiteral("senha"), hash) || !usuarios->post())
        usuarios->cancel();
}

// tentativas counts every press, whether it succeeds or not. With kTentativas at 3, a failed first
// and second press show "Tentativa: 1/3" and "Tentativa: 2/3" and clear both fields; a failed
// third press shows "Tentativas esgotadas", sets m_encerrar and rejects.
void TForm6::acessa()
{
    ++tentativas;
    const QString login = m_usuario->text();
    const QString senha = m_senha->text();
    const int linha = localizar(login, senha);
    if (linha >= 0) {
        const Dataset *usuarios = m_dm->tblusuarios;
        // The account is read from the row before trocarSenhaPorHash moves the cursor and posts.
        m_logado = UsuarioLogado{usuarios->valueAt(linha, QStringLiteral("nome")).toString(),
                                 usuarios->valueAt(linha, QStringLiteral("login")).toString(),
                                 usuarios->valueAt(linha, QStringLiteral("tipo")).toString()};
        // Only a password still stored plain is rewritten; a row that already holds a hash is left
        // as it is on login.
        if (!passwordhash::ehHash(usuarios->valueAt(linha, QStringLiteral("senha")).toString()))
            trocarSenhaPorHash(linha, senha);
        // Set before done(), so podeFechar() reports the settled state and any later close is no
        // longer refused.
        fPodeFechar = true;
        done(Accepted);
        return;
    }
    if (tentativas < kTentativas) {
        Mensagens::informar(QStringLiteral("Usuário/Senha não tem permissão\rTentativa: %1/%2")
                                .arg(tentativas)
                                .arg(kTentativas));
        m_usuario->clear();
        m_senha->clear();
        activateWindow(); // the message box had the keyboard
        m_usuario->setFocus();
        return;
    }
    Mensagens::informar(QStringLiteral("Tentativas esgotadas"));
    fPodeFechar = true;
    // m_encerrar together with an empty logado() tells the caller that the program ends.
    m_encerrar = true;
    done(Rejected);
}

// Ends the screen the same way as running out of attempts, but without a message. logado() stays
// empty, because a successful press would already have closed the screen.
void TForm6::encerra()
{
    fPodeFechar = true;
    m_encerrar = true;
    done(Rejected);
}

} // namespace navelo
