#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace navelo {

class WaitWindow;

inline const QString kTituloNavelinit = QStringLiteral("Criar base de dados e tabelas");

// Navelinit's only window: the server, port, database and account to use,
// "Criar" to build the database and "Encerrar" to leave.
class NavelinitWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavelinitWindow)

public:
    explicit NavelinitWindow(QString iniPath, QString scriptDir, QWidget *parent = nullptr);

    // How messages reach the person; tests put their own here.
    std::function<void(const QString &)> showMessage;

    QLineEdit *hostEdit() const { return m_host; }
    QLineEdit *portaEdit() const { return m_porta; }
    QLineEdit *bancoEdit() const { return m_banco; }
    QLineEdit *usuarioEdit() const { return m_usuario; }
    QLineEdit *senhaEdit() const { return m_senha; }
    QPushButton *criarButton() const { return m_criar; }
    WaitWindow *waitWindow() const { return m_wait; }

    void criar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lerConfiguracao();
    void setWaitMessage(const QString &text);

    QString m_iniPath;
    QString m_scriptDir;
    bool m_loaded = false;
    QString m_senhaIlegivel; // why the stored password could not be read
    QLineEdit *m_host;
    QLineEdit *m_porta;
    QLineEdit *m_banco;
    QLineEdit *m_usuario;
    QLineEdit *m_senha;
    QPushButton *m_criar;
    QPushButton *m_encerrar;
    WaitWindow *m_wait = nullptr;
};

} // namespace navelo
