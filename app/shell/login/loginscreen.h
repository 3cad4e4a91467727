#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace navelo {

class TDM;

// Who logged in, as the main window keeps it (`nomeusuario`, `usuario`,
// `tipousuario`).
struct UsuarioLogado
{
    QString nome;
    QString login;
    QString tipo; // "A" Administrador, "O" Operador
};

// "Login de usuário": runs once per start, after the database is open. On an
// empty `usuario` table it first creates the account "Administrador". The
// person has three attempts; the screen does not end the program itself:
// after exec() the caller reads logado() or encerrar(). Until one of the two
// is settled the screen refuses to close.
class TForm6 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    static constexpr int kMaxLogin = 20;
    static constexpr int kTentativas = 3;

    // Gives the first administrator's password when the installation supplies
    // none (nothing when the person gave up); by default the set-up dialog.
    using SenhaInicial = std::function<std::optional<QString>(QWidget *parent)>;

    explicit TForm6(TDM *dm, QWidget *parent = nullptr, SenhaInicial senhaInicial = {});

    // The account that logged in; nothing before a successful login.
    std::optional<UsuarioLogado> logado() const;
    // "Encerra" was pressed or the attempts ran out: the program ends.
    bool encerrar() const { return m_encerrar; }
    int numeroTentativas() const { return tentativas; }
    bool podeFechar() const { return fPodeFechar; }

    QLineEdit *campoUsuario() const { return m_usuario; }
    QLineEdit *campoSenha() const { return m_senha; }
    QLabel *indicador() const { return m_indicador; }
    QPushButton *botaoAcessa() const { return m_acessa; }
    QPushButton *botaoEncerra() const { return m_encerra; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void montarTela();
    void criarPrimeiraConta(const SenhaInicial &senhaInicial);
    void usuarioDigitado(const QString &texto);
    void acessa();
    void encerra();
    // Row of the account with this login (exactly) and password; -1 if none.
    int localizar(const QString &login, const QString &senha) const;
    void trocarSenhaPorHash(int linha, const QString &senha);

    TDM *m_dm;
    int tentativas = 0;
    bool fPodeFechar = false;
    bool m_encerrar = false;
    std::optional<UsuarioLogado> m_logado;

    QLineEdit *m_usuario = nullptr;
    QLineEdit *m_senha = nullptr;
    QLabel *m_indicador = nullptr;
    QPushButton *m_acessa = nullptr;
    QPushButton *m_encerra = nullptr;
};

} // namespace navelo
