#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace navelo {

class DBGrid;
class DBNavigator;
class Dataset;
class TDM;

namespace kit {
class Formulario;
}

// The member screen: registers a fisher as a member and keeps what the
// union's documents print about them, over the shared member dataset. It is
// also the hub from which the member's sub-records, history and fees, photo
// and documents are reached; the current member is handed on in `id_socio`.
class TForm10 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm10)

public:
    explicit TForm10(TDM *dm, QWidget *parent = nullptr);

    QTabWidget *abasTopo() const { return m_topo; }
    QTabWidget *abas() const { return m_abas; }
    kit::Formulario *dados() const { return m_dados; }
    kit::Formulario *outras() const { return m_outras; }
    DBNavigator *barra() const { return m_barra; }
    DBGrid *gradeSocios() const { return m_gradeSocios; }
    // A grid of a sub-record tab by its dataset ("tblembarcasocio").
    DBGrid *grade(const QString &dataset) const;
    // The button under a sub-record grid, or of a document, by the screen it opens.
    QPushButton *botaoTela(const QString &classe) const;

    // The rules of the screen, public so that each can be driven alone.
    void mensalidadeDoTipo();
    void dataDoCadastro();
    void conferirCpf();
    void mostra();
    void abrirSubRegistro(const QString &classe);
    void abrirDocumento(const QString &classe);
    // History, fees and services: the fill-on-enter rules and the hand-overs
    // to the slip and PIX screens.
    void hojeSeVazio(Dataset *dataset, const QString &coluna);
    void valorDaMensalidade();
    void valorDoServico();
    void boletoMensalidade();
    void pixMensalidade();
    void mostrarCarne();
    void emitirCarne();
    void boletoServico();
    void pixServico();

    kit::Formulario *historico() const { return m_historico; }
    kit::Formulario *mensalidade() const { return m_mensalidade; }
    kit::Formulario *servico() const { return m_servico; }
    QTabWidget *abasFinanceiro() const { return m_financeiro; }
    QGroupBox *carne() const { return m_carne; }
    QLineEdit *parcelas() const { return m_parcelas; }
    QDateEdit *primeiroVencto() const { return m_primeiroVencto; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *montarCadastro();
    QWidget *montarSocios();
    void mostraEFecha(QHBoxLayout *rodape, QWidget *pagina);
    QWidget *cabecalho(QWidget *conteudo);
    QWidget *abaDados();
    QWidget *abaOutras();
    struct Grade;
    QWidget *abaSubRegistros(const QList<Grade> &grades, int colunas, QWidget *legenda);
    QWidget *montarDocumentos();
    void marcarSocio();
    QWidget *identificacao(QWidget *parent);
    DBNavigator *barraDeFilhos(Dataset *dataset, QWidget *parent);
    QPushButton *botaoCobranca(const QString &texto, const QString &tela, QWidget *parent,
                               void (TForm10::*acao)());
    QWidget *abaHistorico();
    QWidget *abaFinanceiro();
    QWidget *abaMensalidades();
    QWidget *abaServicos();
    QWidget *painelCarne(QWidget *parent);
    void entregar(int modulo, Dataset *linha);

    TDM *m_dm;
    Dataset *m_socio;
    QTabWidget *m_topo = nullptr;
    QTabWidget *m_abas = nullptr;
    kit::Formulario *m_dados = nullptr;
    kit::Formulario *m_outras = nullptr;
    DBNavigator *m_barra = nullptr;
    DBGrid *m_gradeSocios = nullptr;
    QHash<QString, DBGrid *> m_grades;
    QHash<QString, QPushButton *> m_botoes;
    kit::Formulario *m_historico = nullptr;
    kit::Formulario *m_mensalidade = nullptr;
    kit::Formulario *m_servico = nullptr;
    QTabWidget *m_financeiro = nullptr;
    QGroupBox *m_carne = nullptr;
    QDateEdit *m_primeiroVencto = nullptr;
    QLineEdit *m_parcelas = nullptr;
    QPushButton *m_boletoMensalidade = nullptr, *m_pixMensalidade = nullptr, *m_abreCarne = nullptr,
                *m_emiteCarne = nullptr, *m_boletoServico = nullptr, *m_pixServico = nullptr;
    QString m_cpfAvisado; // the CPF last warned about, so each is told once
};

} // namespace navelo
