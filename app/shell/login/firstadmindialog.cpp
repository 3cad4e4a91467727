/*
 * A dialog that asks for the first administrator password, typed twice, when there are no users
 * yet. pedirSenha runs it modally and returns the password only if the dialog was accepted. accept
 * refuses an empty password or a pair that does not match: it says why, clears both fields and
 * keeps the dialog open. senha() returns an empty string unless the dialog ended as Accepted.
 */
#include "firstadmindialog.h"

#include "entercomotab.h"
#include "loginkit.h"
#include "mensagens.h"
#include "passwordhash.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

FirstAdminDialog::FirstAdminDialog(QWidget *parent)
    : QDialog(parent), m_senha(new QLineEdit(this)), m_confirmacao(new QLineEdit(this)),
      m_confirmar(new QPushButton(QStringLiteral("Confirmar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Primeiro acesso"));
    // Removes the title bar's help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *titulo = new QLabel(QStringLiteral("Senha do Administrador"), this);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    fonte.setPixelSize(16);
    titulo->setFont(fonte);
    titulo->setFixedHeight(34);
    titulo->setContentsMargins(14, 0, 14, 0);
    titulo->setStyleSheet(QStringLiteral("background: palette(highlight);"
                                         "color: palette(highlighted-text);"));

    auto *explicacao = new QLabel(
        QStringLiteral("Ainda não há usuários cadastrados. Defina a senha do usuário "
                       "\"Administrador\", que fará o primeiro acesso e cadastrará os demais "
                       "usuários.\nA senha tem até %1 caracteres; digite-a duas vezes.")
            .arg(passwordhash::kMaxSenha),
        this);
    explicacao->setWordWrap(true);

    for (QLineEdit *campo : {m_senha, m_confirmacao})
        prepararCampoSenha(campo, passwordhash::kMaxSenha);
    m_senha->setObjectName(QStringLiteral("senha"));
    m_confirmacao->setObjectName(QStringLiteral("confirmacao"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Senha"), m_senha);
    campos->addRow(QStringLiteral("Confirme a senha"), m_confirmacao);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_confirmar);
    botoes->addWidget(m_cancelar);
    m_confirmar->setDefault(true);
    connect(m_confirmar, &QPushButton::clicked, this, &FirstAdminDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &FirstAdminDialog::reject);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(18, 14, 18, 14);
    corpo->setSpacing(12);
    corpo->addWidget(explicacao);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);

    auto *tela = new QVBoxLayout(this);
    tela->setContentsMargins(0, 0, 0, 0);
    tela->setSpacing(0);
    // With SetFixedSize the dialog always takes its layout's size hint and cannot be resized. The
    // title label spans the whole width because the outer margins are zero.
    tela->setSizeConstraint(QLayout::SetFixedSize);
    tela->addWidget(titulo);
    tela->addLayout(corpo);

    // A word-wrapped label has no natural width; fixing it at 360 sets the wrapping and, through
    // the fixed-size layout, the width of the whole dialog.
    explicacao->setFixedWidth(360);
    instalarEnterComoTab(this);
    m_senha->setFocus();
}

QString FirstAdminDialog::senha() const
{
    return result() == Accepted ? m_senha->text() : QString();
}

void FirstAdminDialog::accept()
{
    QString problema;
    if (m_senha->text().isEmpty())
        problema = QStringLiteral("Informe a senha do Administrador.");
    else if (m_senha->text() != m_confirmacao->text())
        problema = QStringLiteral("As senhas digitadas não conferem.\rDigite-as novamente.");
    if (!problema.isEmpty()) {
        Mensagens::informar(problema);
        // Both fields are cleared after either error, so the user always types the pair again from
        // the start.
        m_senha->clear();
        m_confirmacao->clear();
        m_senha->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<QString> FirstAdminDialog::pedirSenha(QWidget *parent)
{
    FirstAdminDialog dialogo(parent);
    // Returns nullopt on Cancel or when the window is closed. Because accept refuses an empty
    // password, an accepted dialog never yields an empty string. The dialog lives on the stack, so
    // its password is read before the function returns.
    if (dialogo.exec() != Accepted)
        return std::nullopt;
    return dialogo.senha();
}

} // namespace navelo
