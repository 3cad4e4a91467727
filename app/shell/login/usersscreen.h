#pragma once

#include "dbnavigator.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace navelo {

class DBEdit;
class DBGrid;
class DBRadioGroup;
class TDM;

// "Cadastramento de Usuários": the accounts of `usuario`, kept through the
// shared dataset `tblusuarios`. The field "Senha" never shows what is
// stored; a password typed there is saved as its hash, and left empty it
// keeps the stored one. A new account starts as "Administrador".
class TForm25 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm25)

public:
    explicit TForm25(TDM *dm, QWidget *parent = nullptr);

    DBEdit *campoNome() const { return m_nome; }
    DBEdit *campoLogin() const { return m_login; }
    QLineEdit *campoSenha() const { return m_senha; }
    DBRadioGroup *grupoTipo() const { return m_tipo; }
    DBGrid *grade() const { return m_grade; }
    DBNavigator *navegador() const { return m_navegador; }
    QPushButton *botaoFecha() const { return m_fecha; }

public slots:
    void done(int resultado) override;

private:
    void depoisDoClique(DBNavigator::Button botao);

    TDM *m_dm;
    DBEdit *m_nome;
    DBEdit *m_login;
    QLineEdit *m_senha;
    DBRadioGroup *m_tipo;
    DBGrid *m_grade;
    DBNavigator *m_navegador;
    QPushButton *m_fecha;
};

} // namespace navelo
