#pragma once

#include "paginapix.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace navelo {

class TDM;

// A static PIX charge shown to the payer: one of the union's keys, the amount handed over in
// `pixvalor` (or typed), an identifier and a line of information. The code is shown as text
// and as QR picture; it can be copied ("PIX copia e cola"), printed or saved as a one-page
// PDF for the member at the counter. Nothing is stored.
class TForm28 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm28)

public:
    explicit TForm28(TDM &dm, QWidget *parent = nullptr);

    QComboBox *listaChaves() const { return m_chaves; }
    QLineEdit *valor() const { return m_valor; }
    QLineEdit *identificador() const { return m_identificador; }
    QLineEdit *informacao() const { return m_informacao; }
    QPlainTextEdit *codigo() const { return m_codigo; }
    QLabel *qrcode() const { return m_qrcode; }
    QPushButton *botaoGerar() const { return m_gerar; }
    QPushButton *botaoCopiar() const { return m_copiar; }
    QPushButton *botaoImprimir() const { return m_imprimir; }
    QPushButton *botaoPdf() const { return m_pdf; }
    QPushButton *botaoFecha() const { return m_fecha; }

    // Takes the key of the list's row `indice`; false, with "Chave PIX não encontrado!"
    // shown, when the row is gone.
    bool escolherChave(int indice);
    // Builds the code from the fields; false, with the reason shown, when it cannot.
    bool gerarQRCode();
    // The charge last built, as one page.
    bool salvarPdf(const QString &arquivo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Takes again the key of the row the list shows: after the key register (its rows may
    // have moved, or the key changed) and on leaving the list.
    void relerChave();
    // Takes the code off the screen: what is copied, printed or saved always matches the fields.
    void descartarCodigo();

    void imprimir();
    void perguntarPdf();
    void copiar();

    TDM &m_dm;
    QComboBox *m_chaves;
    QLineEdit *m_valor;
    QLineEdit *m_identificador;
    QLineEdit *m_informacao;
    QPlainTextEdit *m_codigo;
    QLabel *m_qrcode;
    QPushButton *m_gerar;
    QPushButton *m_copiar;
    QPushButton *m_imprimir;
    QPushButton *m_pdf;
    QPushButton *m_fecha;

    bool m_temChave = false;
    QString m_chave, m_tipoChave, m_banco;
    cobranca::PaginaPix m_pagina; // the charge last built; empty payload before that
};

} // namespace navelo
