#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;

namespace navelo {

class Dataset;
class DBSenha;
class TDM;

namespace kit {
class CaixaFoto;
class Formulario;
} // namespace kit

// The name a union gets until the office types its own: the creation script
// and a first opening of "Parâmetros do Sistema" on an empty table store it.
inline const QString kNomeEntidadeProvisorio =
    QStringLiteral("Informe o nome da entidade em Parâmetros");

// "Parâmetros do Sistema": the union's one row of `parametros`, kept in
// editing from opening to closing and saved on close (and before a logo
// capture). A row that cannot be saved is not dropped silently: the person is
// told why and chooses between correcting it and closing without saving.
// The mail password is never shown; typed, it is stored protected, and a
// plain one found in the row is protected on the next save. The style list
// changes the look of the whole program for this run only.
class TForm26 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm26)

public:
    explicit TForm26(TDM *dm, QWidget *parent = nullptr);

    // The control bound to `coluna` (the composite for lists and the logo).
    QWidget *controle(const QString &coluna) const;
    kit::CaixaFoto *caixaLogo() const { return m_logo; }
    DBSenha *campoSenha() const { return m_senha; }
    QComboBox *listaEstilos() const { return m_estilos; }
    QPushButton *botaoFecha() const { return m_fecha; }

signals:
    // The logo size typed here, for the main window's header.
    void tamanhoLogoMudou(int largura, int altura);

public slots:
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Puts the current row in editing (on an empty table, starts it).
    void abrirLinha();
    void aplicarTamanhoLogo();
    // Makes the window large enough for its fields, as far as the screen allows.
    void crescer();
    // Saves the row; false with *erro (empty when a message was shown).
    bool gravar(QString *erro);

    Dataset *m_parametros;
    QList<kit::Formulario *> m_formularios;
    QWidget *m_conteudo = nullptr;
    kit::CaixaFoto *m_logo = nullptr;
    DBSenha *m_senha = nullptr;
    QComboBox *m_estilos = nullptr;
    QPushButton *m_fecha = nullptr;
    bool m_aberta = false;
};

} // namespace navelo
