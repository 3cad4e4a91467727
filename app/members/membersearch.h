#pragma once

#include <QDialog>

class QLineEdit;
class QTableView;
class QPushButton;

namespace navelo {

class ModeloConsulta;

// The member search: finds members by part of the name, nickname or CPF as
// the office types, and a double click makes the member the current one
// (`id_socio` and the member dataset). Closing without choosing changes nothing.
class TForm20 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm20)

public:
    explicit TForm20(QWidget *parent = nullptr);

    QLineEdit *filtro() const { return m_filtro; }
    QTableView *grade() const { return m_grade; }
    ModeloConsulta *modelo() const { return m_modelo; }
    // Chooses the member of a grid row, as a double click does.
    void escolher(int linha);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filtrar();

    QLineEdit *m_filtro;
    QTableView *m_grade;
    ModeloConsulta *m_modelo;
    QPushButton *m_fecha;
};

} // namespace navelo
