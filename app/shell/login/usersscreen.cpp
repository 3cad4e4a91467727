/*
 * Builds the user-accounts dialog on the shared `tblusuarios` dataset. Data-aware edits hold the
 * name and login, a radio group holds the type, and a grid and a navigator show and move through
 * the rows, next to the password field CampoSenha defined here. CampoSenha joins the dataset's
 * editing through DataLink: typing starts editing, and its commit writes the hash of the typed
 * text. After each navigator click depoisDoClique fills an empty type with "A", and done() commits
 * the focused field and settles the dataset before the dialog closes.
 */
#include "usersscreen.h"

#include "datalink.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "entercomotab.h"
#include "loginkit.h"
#include "passwordhash.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

namespace {

const QString kSenha = QStringLiteral("senha");
const QString kTipo = QStringLiteral("tipo");

// "Senha" of the users screen: bound to `senha` but never showing it. What
// the person types is hashed once, when the field is left or the navigator
// saves, not at every key (the hash is deliberately slow). An empty field
// writes nothing, so the stored password stays.
class CampoSenha : public QLineEdit, public DataLink
{
public:
    CampoSenha(Dataset *dataset, QWidget *parent) : QLineEdit(parent), DataLink(dataset, kSenha)
    {
        prepararCampoSenha(this, passwordhash::kMaxSenha);
        // textEdited, unlike textChanged, does not fire for the clear() in load(), so only the
        // person's typing marks a password as pending. Emptying the field by typing clears the
        // pending mark. If the dataset refuses to enter editing, the typed text is thrown away.
        connect(this, &QLineEdit::textEdited, this, [this] {
            m_pendente = !text().isEmpty();
            if (!beginEditing())
                load();
        });
        follow(this);
    }

    // Returns true even when the write fails: a refused hash only clears the field, and the stored
    // password stays.
    bool commit() override
    {
        if (!m_pendente)
            return true;
        m_pendente = false;
        // The hash is computed here once per edit, not at each key, because every call pays the
        // full Argon2id cost.
        const QString hash = passwordhash::gerarHash(text());
        if (hash.isEmpty() || !write(hash))
            load();
        return true;
    }

protected:
    // Whatever the dataset loads, the field shows nothing. m_pendente is cleared, so a commit that
    // follows writes nothing.
    void load() override
    {
        m_pendente = false;
        clear();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        // Focus lost to another window or to a popup is not leaving the field, so the password
        // stays pending instead of being hashed.
        if (event->reason() != Qt::ActiveWindowFocusReason &&
            event->reason() != Qt::PopupFocusReason)
            commit();
        QLineEdit::focusOutEvent(event);
    }

private:
    bool m_pendente = false;
};

} // namespace

TForm25::TForm25(TDM *dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    Dataset *usuarios = m_dm->tblusuarios;
    setWindowTitle(QStringLiteral("Cadastramento de Usuários"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    resize(568, 580);

    auto *titulo = new QLabel(QStringLiteral("Cadastramento de Usuários"), this);
    QFont fonteTitulo(QStringLiteral("Tahoma"));
    fonteTitulo.setPixelSize(16);
    fonteTitulo.setBold(true);
    titulo->setFont(fonteTitulo);
    titulo->setFixedHeight(34);
    titulo->setContentsMargins(12, 0, 12, 0);
    titulo->setStyleSheet(QStringLiteral("background: palette(highlight);"
                                         "color: palette(highlighted-text);"));

    m_nome = new DBEdit(usuarios, QStringLiteral("nome"), this);
    m_login = new DBEdit(usuarios, QStringLiteral("login"), this);
    m_senha = new CampoSenha(usuarios, this);
    m_tipo = new DBRadioGroup(usuarios, kTipo, QStringLiteral("Tipo de usuário"),
                              {{QStringLiteral("Administrador"), QStringLiteral("A")},
                               {QStringLiteral("Operador"), QStringLiteral("O")}},
                              2, this);

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(6);
    auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    campos->addWidget(rotulo(QStringLiteral("Nome"), m_nome), 0, 0);
    campos->addWidget(m_nome, 0, 1, 1, 2);
    campos->addWidget(rotulo(QStringLiteral("Login"), m_login), 1, 0);
    campos->addWidget(m_login, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Senha"), m_senha), 2, 0);
    campos->addWidget(m_senha, 2, 1);
    // The type group spans the login and password rows in column 2.
    campos->addWidget(m_tipo, 1, 2, 2, 1);
    campos->setColumnStretch(1, 1);

    m_grade = new DBGrid(usuarios,
                         {{QStringLiteral("nome"), QStringLiteral("Nome")},
                          {QStringLiteral("login"), QStringLiteral("Login")},
                          {kTipo, QStringLiteral("Tipo")}},
                         this);
    QHeaderView *colunas = m_grade->horizontalHeader();
    // The name column takes all spare width and the login column starts at 170 pixels. The type
    // column holds a single letter and is fixed at 35 pixels.
    colunas->setStretchLastSection(false);
    colunas->setSectionResizeMode(0, QHeaderView::Stretch);
    colunas->resizeSection(1, 170);
    colunas->setSectionResizeMode(2, QHeaderView::Fixed);
    colunas->resizeSection(2, 35);

    m_navegador = new DBNavigator(usuarios,
                                  {DBNavigator::Novo, DBNavigator::Excluir, DBNavigator::Editar,
                                   DBNavigator::Gravar, DBNavigator::Cancelar},
                                  this);
    // The callback runs after each navigator button's own action, whichever button it was.
    m_navegador->setAfterClick([this](DBNavigator::Button b) { depoisDoClique(b); });
    m_fecha = new QPushButton(QStringLiteral("Fecha"), this);
    m_fecha->setAutoDefault(false);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_navegador, 1);
    rodape->addWidget(m_fecha);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 10, 12, 12);
    corpo->setSpacing(10);
    corpo->addLayout(campos);
    corpo->addWidget(m_grade, 1);
    corpo->addLayout(rodape);

    auto *tela = new QVBoxLayout(this);
    tela->setContentsMargins(0, 0, 0, 0);
    tela->setSpacing(0);
    tela->addWidget(titulo);
    tela->addLayout(corpo, 1);

    instalarEnterComoTab(this);

    // The login screen opens this same dataset; here it is opened only if it is still closed.
    if (!usuarios->isOpen())
        usuarios->open();
}

// Runs after every button. For example, "Novo" on an empty table leaves eof true, but the Insert
// state still counts as a row, so the new row gets tipo "A". A browsed row whose tipo is empty is
// put into editing to get the same default.
void TForm25::depoisDoClique(DBNavigator::Button)
{
    Dataset *usuarios = m_dm->tblusuarios;
    // A row being inserted counts as a row even on an empty table.
    const bool temLinha = usuarios->state() == Dataset::State::Insert || !usuarios->eof();
    if (temLinha && usuarios->value(kTipo).toString().isEmpty()) {
        usuarios->edit();
        usuarios->setValue(kTipo, QStringLiteral("A"));
    }
}

void TForm25::done(int resultado)
{
    // The dataset is shared: an account left half made would follow the
    // person to the next screen. It is saved as a move would save it, or
    // dropped when it cannot be.
    Dataset *usuarios = m_dm->tblusuarios;
    // The focused field's pending text is committed first, so a password typed there is saved
    // along with the row.
    if (auto *digitando = DataLink::focused(usuarios))
        digitando->commit();
    // When the row cannot be brought back to browse mode, its pending changes are cancelled, so
    // nothing half made stays in the shared dataset.
    if (!usuarios->checkBrowseMode())
        usuarios->cancel();
    QDialog::done(resultado);
}

} // namespace navelo
