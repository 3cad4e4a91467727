#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QToolBar;
class QMenu;
class QAction;
class QDialog;
class QVBoxLayout;

namespace navelo {
class AtualizacaoRede;
}

namespace navelo {

class TDM;

// The main window: owns the connection and the data module, runs the start
// sequence when first shown, and opens every screen from its menu bar and
// tool bars (through the screen registry; the values screens hand to each
// other live in the session).
class TForm1 : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // `pasta`: the program's folder (Redu.ini, LogErro.txt); empty for the real one.
    explicit TForm1(const QString &pasta = QString(), QWidget *parent = nullptr);
    ~TForm1() override;

    // Configuration values read at start.
    QString p_database, p_host, p_porta, p_usuario, p_password, gerabackup, acessaftp,
        caminhoatualizado;
    bool pode = false;
    QStringList ListBox1; // tables that failed to open, in order

    int larguralogo = 401;
    int alturalogo = 136;
    qint32 FnTamanhoTotal = 0;

    TDM *dm() const { return m_dm; }
    QString pasta() const { return m_pasta; }

    // The steps of the start sequence, public so each can be driven alone.
    void mudapele();
    bool abrebase(QString *erro); // false with *erro when the connection itself failed
    void GravaLog();
    // Runs the whole start sequence; false when it ended the program.
    bool iniciar();
    bool encerrado() const { return m_encerrado; }

    // Preconditions of the navigation: false (after the message) when the
    // table is empty; a passing member check leaves tblsocio on the last member.
    bool checaSocio(const QString &mensagem);
    bool checaBanco();

    // Makes one category tool bar visible (the main one stays).
    void mostraMenu(QToolBar *bar);

    // What the network update does at start when "AcessaFTP" is "sim";
    // returns true when it installed a new version (the program then ends).
    std::function<bool(TForm1 &)> atualizacaoRede;
    // What the folder update does at the end of reading the configuration;
    // returns true when it replaced the program file (the program then ends).
    std::function<bool(TForm1 &)> atualizacaoPasta;

    // Whether ending the program also quits the application (tests keep it).
    bool sairAoEncerrar = true;

    QToolBar *MenuPrincipal = nullptr;
    QToolBar *MenuC = nullptr;
    QToolBar *MenuF = nullptr;
    QToolBar *MenuD = nullptr;
    QToolBar *MenuR = nullptr;
    QToolBar *MenuP = nullptr;
    QMenu *menuConfiguracoes = nullptr;
    QAction *botaoConfiguracoes = nullptr;

    // Tool-bar button or menu entry by its caption path ("MenuD/Autodeclaração",
    // "Cadastros/Diversos/Cidades").
    QAction *acao(const QString &caminho) const;
    QLabel *painel(int numero) const; // status-bar panel 1..7
    QLabel *logo() const { return m_logo; }
    // Gives the header logo this size (kept in larguralogo and alturalogo).
    void redimensionarLogo(int largura, int altura);
    QLabel *cabecalho(const QString &nome) const;

    // Closes every screen this window owns, then the window (tool-bar "Sair").
    void sairDeTudo();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Entrada;
    void montarMenus();
    void montarCabecalho();
    void atualizarCabecalho();
    void encerrarPrograma();
    void executar(const Entrada &entrada, bool viaBarra);
    void aplicarTipoUsuario();
    bool login();

    QString m_pasta;
    TDM *m_dm = nullptr;
    std::unique_ptr<AtualizacaoRede> m_atualizacao;
    bool m_atualizado = false;
    bool m_iniciado = false;
    bool m_encerrado = false;
    QString m_mensagemBase;
    QString m_nomeSindicato;
    bool m_statusPronto = false; // the status bar names the union and the user
    QLabel *m_logo = nullptr;
    QVBoxLayout *m_barras = nullptr;
    QHash<QString, QLabel *> m_cabecalho;
    QList<QLabel *> m_paineis;
    QHash<QString, QAction *> m_acoes;
};

extern TForm1 *Form1;

inline const QString kConexaoPrincipal = QStringLiteral("ZConnection1");

} // namespace navelo
