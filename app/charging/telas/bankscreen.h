#pragma once

#include "dbnavigator.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace navelo {

class DBGrid;
class Dataset;
class TDM;

namespace kit {
class Formulario;
}

// The banks the union is paid through, each with the agreement under which the bank issues
// its slips. "Nº Banco" offers the clearing-code list: choosing or leaving it stores the code
// (first three characters) and the name (from the seventh), and the list shows the current
// bank as code + " - " + name again. Under the agreement fields the screen says which columns
// the chosen "Tipo de cobrança" needs for its slips and which of them are still empty.
class TForm22 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm22)

public:
    explicit TForm22(TDM &dm, QWidget *parent = nullptr);

    QComboBox *listaBancos() const { return m_lista; }
    // The control bound to a column of `banco`, in whichever part of the screen it is.
    QWidget *controle(const QString &coluna) const;
    template <class T> T *controle(const QString &coluna) const
    {
        return qobject_cast<T *>(controle(coluna));
    }
    QLabel *avisoConvenio() const { return m_aviso; }
    DBGrid *grade() const { return m_grade; }
    DBNavigator *barra() const { return m_barra; }
    QPushButton *botaoFecha() const { return m_fecha; }

    // The list's text for the current bank: code + " - " + name ("" without a bank).
    QString textoDoBanco() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int resultado) override;

private:
    void mostrarBanco();
    void tomarDaLista(const QString &texto);
    void aposBotao(DBNavigator::Button botao);
    void editarAtual();
    void atualizarAviso();

    TDM &m_dm;
    Dataset *m_banco;
    QComboBox *m_lista;
    QList<kit::Formulario *> m_formularios;
    QLabel *m_aviso;
    DBGrid *m_grade;
    DBNavigator *m_barra;
    QPushButton *m_fecha;
    bool m_aberta = false;
};

} // namespace navelo
