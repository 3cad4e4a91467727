#pragma once

#include <QDialog>

class QLineEdit;
class QTableView;

namespace navelo {

class TDM;

namespace financeiro {
class ModeloFormatado;
}

// The supplier search: finds suppliers by part of the name, CNPJ/CPF or
// state registration as the office types; a double click hands the supplier
// over (`id_fornece`, the supplier dataset) and closes. Closing otherwise
// changes nothing.
class TForm31 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm31)

public:
    explicit TForm31(TDM *dm, QWidget *parent = nullptr);

    QLineEdit *filtro() const { return m_filtro; }
    QTableView *grade() const { return m_grade; }
    financeiro::ModeloFormatado *modelo() const { return m_modelo; }
    // Chooses the supplier of a grid row, as a double click does.
    void escolher(int linha);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filtrar();

    TDM *m_dm;
    QLineEdit *m_filtro;
    QTableView *m_grade;
    financeiro::ModeloFormatado *m_modelo;
};

} // namespace navelo
