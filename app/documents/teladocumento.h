#pragma once

#include "relatorio.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace navelo {

class TDM;

// What every document screen shares: the caption as a bold banner, "Sócio"
// with the current member's name and "Busca", "Data emissão" (today when the
// screen opens), the screen's own inputs, "Imprimir" and "Fecha".
//
// When shown, and again after "Busca", the screen makes the member of
// `id_socio` the current row of `tblsocio` and shows its name (none found:
// the name stays empty and the document is made from the row where
// `tblsocio` stands). "Imprimir" computes the document afresh through
// montar() and shows it in the preview.
class TelaDocumento : public QDialog
{
    Q_OBJECT

public:
    // `classe` names the screen ("TForm39"); `faixa` is the banner (the
    // caption when empty).
    TelaDocumento(TDM *dm, const QString &classe, const QString &titulo, QWidget *parent = nullptr,
                  const QString &faixa = QString());

    QLineEdit *nomeSocio() const { return m_nome; }
    QDateEdit *dataEmissao() const { return m_emissao; }
    QPushButton *botaoBusca() const { return m_busca; }
    QPushButton *botaoImprimir() const { return m_imprimir; }
    QPushButton *botaoFecha() const { return m_fecha; }
    QDate emissao() const;

    // The document as "Imprimir" shows it now.
    virtual relatorio::Documento montar() = 0;
    void imprimir();

protected:
    void showEvent(QShowEvent *event) override;
    // Where a screen puts its own inputs, between the date and the buttons.
    QVBoxLayout *entradas() const { return m_entradas; }
    TDM *dm() const { return m_dm; }
    // Positions `tblsocio` on `id_socio` and shows the name; false when none.
    bool localizarSocio();
    // After the member was looked up when the screen is shown, and after
    // "Busca": a screen refills its inputs taken from the member here.
    virtual void socioMostrado(bool /*encontrado*/, bool /*aposBusca*/) {}

private:
    void buscar();

    TDM *m_dm;
    QLineEdit *m_nome;
    QDateEdit *m_emissao;
    QVBoxLayout *m_entradas;
    QPushButton *m_busca;
    QPushButton *m_imprimir;
    QPushButton *m_fecha;
    bool m_ordemFeita = false;
};

} // namespace navelo
