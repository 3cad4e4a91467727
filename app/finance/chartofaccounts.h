#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace navelo {

class DBEdit;
class ModeloConsulta;
class TDM;

// The chart of accounts: fixed groups and sub-groups, the union's own
// classifications under them and its accounts under each classification.
// New numbers are the highest in use + 1; deleting a classification deletes
// its accounts (same group, sub-group and number) with it.
class TForm23 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm23)

public:
    explicit TForm23(TDM *dm, QWidget *parent = nullptr);

    // Chooses a group (0 to 3) or a sub-group (0 to 2) as a click does.
    void escolherGrupo(int opcao);
    void escolherSubgrupo(int opcao);
    // Selects a row of a list, as a click does.
    void selecionarClassificacao(int linha);
    void editarClassificacao(int linha); // double click
    void editarConta(int linha);         // double click
    void novaClassificacao();
    void novaConta();
    void registrarClassificacao();
    void registrarConta();
    void excluirClassificacao();
    void excluirConta();
    void cancelarClassificacao(); // "Cancela e Sai"
    void cancelarConta();
    void fecharPainel(); // "X"

    int grupo() const { return m_grupo; }
    int subgrupo() const { return m_subgrupo; }
    int classifica() const { return m_classifica; }
    ModeloConsulta *classificacoes() const { return m_qclassifica; }
    ModeloConsulta *contas() const { return m_qconta; }
    QTableView *gradeClassificacoes() const { return m_gradeClass; }
    QTableView *gradeContas() const { return m_gradeConta; }
    QButtonGroup *checkGrupo() const { return m_checkGrupo; }
    QWidget *checkAtivo() const { return m_caixaAtivo; }
    QWidget *checkPassivo() const { return m_caixaPassivo; }
    // 0: the lists; 1: the classification panel; 2: the account panel.
    int painel() const;
    QLineEdit *numeroClassificacao() const { return m_numClass; }
    QLineEdit *numeroConta() const { return m_numConta; }
    QLineEdit *rotuloNaConta() const { return m_classNaConta; }
    DBEdit *descricaoClassificacao() const { return m_descClass; }
    DBEdit *descricaoConta() const { return m_descConta; }

private:
    void vermarcados();
    void atualizamostra();
    void atualizamostra2();
    void tomarLinhaSelecionada();
    void mostrarTextos();
    QWidget *montarPainel(const QString &titulo, bool deConta);
    bool grupoEscolhido();

    TDM *m_dm;
    int m_grupo = 0, m_subgrupo = 0, m_classifica = 0;
    int m_sequencia = 0; // the number shown on the open panel
    QButtonGroup *m_checkGrupo;
    QButtonGroup *m_checkAtivo;
    QButtonGroup *m_checkPassivo;
    QWidget *m_caixaAtivo;
    QWidget *m_caixaPassivo;
    ModeloConsulta *m_qclassifica;
    ModeloConsulta *m_qconta;
    QTableView *m_gradeClass;
    QTableView *m_gradeConta;
    QStackedWidget *m_paginas;
    // Read-only fields of the panels: group and sub-group on both.
    QLineEdit *m_grupoClass, *m_subClass, *m_numClass;
    QLineEdit *m_grupoConta, *m_subConta, *m_classNaConta, *m_numConta;
    DBEdit *m_descClass = nullptr;
    DBEdit *m_descConta = nullptr;
};

} // namespace navelo
