#pragma once

#include "contas.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace navelo {

class TDM;

namespace financeiro {
class ModeloFormatado;
}
namespace relatorio {
struct Documento;
}

// The entry query: finds entries by part of the payer's name and by periods
// of entry, due and payment dates (a single blank lists every entry); under
// the list, the count and sums of what is listed, receipts and payments,
// open and settled. A double click makes the entry the current one of the
// shared entries dataset and closes. The list can be exported as CSV and
// printed.
class TForm47 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm47)

public:
    explicit TForm47(TDM *dm, QWidget *parent = nullptr);

    // The list as "Imprime" previews it: rows as shown and the totals.
    relatorio::Documento documentoDaLista() const;

    QLineEdit *filtro() const { return m_filtro; }
    // The six date fields: entry from, to; due from, to; payment from, to.
    QLineEdit *data(int i) const { return m_datas[i]; }
    QTableView *grade() const { return m_grade; }
    financeiro::ModeloFormatado *modelo() const { return m_modelo; }
    QPushButton *botaoImprime() const { return m_imprime; }
    QPushButton *botaoExporta() const { return m_exporta; }
    const financeiro::Totais &totais() const { return m_totais; }
    // The totals as shown: row "Recebimentos em aberto" ... "Total", column
    // 0 count, 1 value, 2 result.
    QString textoTotal(int linha, int coluna) const;

    // What is listed, as shown: the column titles and every row.
    QStringList titulos() const;
    QList<QStringList> linhas() const;
    // Writes the list as CSV; false with `erro` when the file cannot be written.
    bool exportarCsv(const QString &caminho, QString *erro = nullptr);
    // Chooses the entry of a grid row, as a double click does.
    void escolher(int linha);
    void filtrar();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarTotais();
    void exportar();

    TDM *m_dm;
    QTableView *m_grade;
    financeiro::ModeloFormatado *m_modelo;
    QLineEdit *m_filtro;
    QLineEdit *m_datas[6];
    QLabel *m_celulasTotais[5][3];
    financeiro::Totais m_totais;
    QString m_erroMostrado; // an invalid date is told once, not at every key
    QPushButton *m_exporta;
    QPushButton *m_imprime;
    QPushButton *m_fecha;
};

} // namespace navelo
