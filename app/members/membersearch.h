#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QVector>

class QLineEdit;
class QTableView;

namespace navelo {

// The members as the search lists them: read once when the search opens and
// filtered in memory on every keystroke, so typing stays quick on a large
// union. A member matches when the typed text is part of the name, nickname
// or CPF, regardless of case and accents ("joao" finds "João").
class ListaDeSocios : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ListaDeSocios(QObject *parent = nullptr);

    // Reads the members, ordered by name; false when the server refused.
    bool carregar();
    void filtrar(const QString &texto);
    void limpar();
    // The value of a listed row by column name ("id", "nome", "apelido", "cpf").
    QVariant valorEm(int linha, const QString &coluna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Text as the search compares it: without accents, in one case.
    static QString chave(const QString &texto);

private:
    struct Socio
    {
        int id;
        QString nome, apelido, cpf;
        QString chave; // name, nickname and CPF, folded, one per line
    };
    QVector<Socio> m_todos;
    QVector<int> m_listados; // indexes into m_todos
    QString m_procurado;     // the folded text m_listados was filtered by
};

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
    ListaDeSocios *modelo() const { return m_modelo; }
    // Chooses the member of a grid row, as a double click does.
    void escolher(int linha);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filtrar();

    QLineEdit *m_filtro;
    QTableView *m_grade;
    ListaDeSocios *m_modelo;
};

} // namespace navelo
