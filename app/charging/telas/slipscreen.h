#pragma once

#include "fichaboleto.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace navelo {

class TDM;
namespace cobranca {
struct ConvenioBB;
struct CredenciaisBB;
} // namespace cobranca

// Bank-slip issuing: one registered bank's agreement and the union's data, the payer (member
// or supplier) handed over by the caller, and a batch of titles built by "Gera Boleto", each
// with a nosso número reserved on the server. The batch is printed or written as PDF (all
// titles in one file, or one file each). None of the screen's settings is stored.
class TForm29 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm29)

public:
    explicit TForm29(TDM &dm, QWidget *parent = nullptr);

    // A text field by its caption on the screen, prefixed with the part it sits in where a
    // caption repeats ("Pagador/Nome", "Beneficiário/Nome"); null when there is none.
    QLineEdit *campo(const QString &nome) const { return m_campos.value(nome); }
    QComboBox *listaBancos() const { return m_banco; }
    QComboBox *listaTipoCobranca() const { return m_tipoCobranca; }
    QComboBox *listaPix() const { return m_pix; }
    QComboBox *listaLayout() const { return m_layout; }
    QComboBox *aceite() const { return m_aceite; }
    QPlainTextEdit *mensagem() const { return m_mensagem; }
    QTabWidget *paginas() const { return m_paginas; }
    QRadioButton *tipoSocio() const { return m_socio; }
    QRadioButton *tipoFornecedor() const { return m_fornecedor; }
    QPushButton *botao(const QString &legenda) const { return m_botoes.value(legenda); }

    const QList<cobranca::TituloFicha> &lote() const { return m_lote; }
    // Where "Gerar PDF" and "Gerar PDF Individual" write: the program's folder.
    void setPastaSaida(const QString &pasta) { m_pasta = pasta; }

    // Takes the bank of the list's row `indice` and fills the agreement fields.
    bool escolherBanco(int indice);
    // Builds one title, or the booklet's `numeroparcelas`, into the batch; false after
    // telling the person why it stopped (titles built before that stay in the batch).
    bool gerarBoleto();
    // The batch as the slip layout chosen in "Lay Out " prints it.
    cobranca::LoteFichas loteParaImpressao() const;
    bool gerarPdf();
    bool gerarPdfIndividual();
    void imprimir();
    void zerarLista();
    // The batch by file: the bank's remittance, and its return with "RetornoProcessado.txt".
    bool gerarRemessa();
    bool lerRetorno();
    // The bank's charging web service (slipwebservice.cpp); false after telling why it stopped.
    bool registrarBoletoOnLine();
    bool consultarBoleto();

    // "Enviar Email": each title with a payer e-mail goes to that address with its own PDF.
    bool enviarEmail();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *novoCampo(const QString &nome, const QString &texto = QString(),
                         bool leitura = false);
    void abrir();
    void carregarRecebedor();
    void carregarPagador();
    void mostrarPix(int banco);
    void aplicarConfiguracoes();
    void escolherPagador();
    cobranca::BancoConfig configuracaoBanco() const;
    cobranca::TituloFicha tituloDaTela() const;
    QString arquivoPdf(const QString &sufixo) const;
    bool prepararWebService(cobranca::ConvenioBB *convenio, cobranca::CredenciaisBB *credenciais);
    QString pdfDoTitulo(cobranca::LoteFichas &lote, const cobranca::TituloFicha &titulo,
                        QString *erro) const;

    TDM &m_dm;
    QHash<QString, QLineEdit *> m_campos;
    QHash<QString, QPushButton *> m_botoes;
    QTabWidget *m_paginas;
    QRadioButton *m_socio;
    QRadioButton *m_fornecedor;
    QComboBox *m_banco;
    QComboBox *m_tipoCobranca;
    QComboBox *m_pix;
    QComboBox *m_layout;
    QComboBox *m_aceite;
    QComboBox *m_tipoDocumento;
    QComboBox *m_versaoCnab;
    QComboBox *m_sslLib;
    QPlainTextEdit *m_mensagem;
    QList<QCheckBox *> m_marcas;

    bool m_avisado = false;
    int m_bancoId = 0;
    int m_parcelas = 1; // titles one "Gera Boleto" builds
    QString m_numeroBanco;
    QString m_nomeBanco;
    QString m_pasta;
    QList<cobranca::TituloFicha> m_lote;
};

} // namespace navelo
