#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace navelo {

class DBNavigator;
class ListaConsulta;
class TDM;

namespace kit {
class Formulario;
}

namespace financeiro {
class DBListaNomes;
class ListaVariavel;
} // namespace financeiro

// Payables and receivables: one entry of the shared entries dataset at a
// time, reached through "Mostra" (the entry query). The entry's type files it
// under expenses (a payment, "R") or income (a receipt, "P"); the lists of
// classifications and accounts follow the group and the classification, and
// the payer is a member, a supplier or a name typed freely.
class TForm46 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm46)

public:
    explicit TForm46(TDM *dm, QWidget *parent = nullptr);

    // The control bound to a column of the entry.
    QWidget *controle(const QString &coluna) const;
    template <class T> T *controle(const QString &coluna) const
    {
        return qobject_cast<T *>(controle(coluna));
    }
    DBNavigator *barra() const { return m_barra; }
    QPushButton *botaoMostra() const { return m_mostra; }
    QPushButton *botaoFecha() const { return m_fecha; }
    QLineEdit *valorFinal() const { return m_valorFinal; }
    financeiro::ListaVariavel *classificacoes() const { return m_listaClass; }
    financeiro::ListaVariavel *contas() const { return m_listaConta; }
    // The payer control shown: the member list, the supplier list or the
    // free text field (null when the payer kind is none of them).
    QWidget *controlePagador() const;
    financeiro::DBListaNomes *listaSocios() const { return m_socios; }
    financeiro::DBListaNomes *listaFornecedores() const { return m_fornecedores; }
    QLineEdit *pagadorLivre() const { return m_livre; }
    QToolButton *botaoIncluirPagador() const { return m_incluirPagador; }
    QToolButton *botaoLimparPagador() const { return m_limparPagador; }

    // Stores the entry, opens the entry query and then shows the entry chosen there.
    void mostra();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void atualizar(); // the three rules below, for the current entry
    void regraDoTipo();
    void listaDeContas();
    void controleDoPagador();
    void mostrarValorFinal();
    void incluirPagador();
    void limparPagador();

    TDM *m_dm;
    QList<kit::Formulario *> m_formularios;
    financeiro::ListaVariavel *m_listaClass;
    financeiro::ListaVariavel *m_listaConta;
    ListaConsulta *m_nomesFornecedores;
    QStackedWidget *m_pagador;
    financeiro::DBListaNomes *m_socios;
    financeiro::DBListaNomes *m_fornecedores;
    QLineEdit *m_livre;
    QToolButton *m_incluirPagador;
    QToolButton *m_limparPagador;
    QLineEdit *m_valorFinal;
    DBNavigator *m_barra;
    QPushButton *m_mostra;
    QPushButton *m_fecha;
    bool m_aberta = false;
};

} // namespace navelo
