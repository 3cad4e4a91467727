#pragma once

#include "consulta.h"
#include "datalink.h"
#include "listas.h"

#include <QComboBox>
#include <QHash>

#include <functional>

class QTableView;

namespace navelo::financeiro {

// A query's rows shown the office's way: dates dd/mm/yyyy, and the columns
// given a format of their own (codes as words, amounts as currency) shown
// through it, amounts aligned right.
class ModeloFormatado : public ModeloConsulta
{
    Q_OBJECT

public:
    using Formato = std::function<QString(const QVariant &valor, int linha)>;

    explicit ModeloFormatado(QObject *parent = nullptr);
    void setFormato(int coluna, Formato formato, bool aDireita = false);
    // Every row of the query read (they are otherwise read as shown).
    void lerTudo();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QHash<int, Formato> m_formatos;
    QHash<int, bool> m_aDireita;
};

// The rows of a query (id, text) whose bound values change as the screen
// moves (the classifications of the entry's group). A failing query leaves
// the list empty.
class ListaVariavel : public ListaEscolha
{
    Q_OBJECT

public:
    ListaVariavel(const QString &sql, QObject *parent = nullptr);

    // Reads the rows for these values.
    bool ler(const ListaConsulta::Valores &valores);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    int linhaDe(int id) const override;
    bool reler() override;

private:
    QString m_sql;
    ListaConsulta::Valores m_valores;
    QVector<std::pair<int, QString>> m_linhas;
};

// A drop-down of names bound to a text column: choosing a name stores the
// name itself (the payer of an entry is kept as text). The current value is
// shown as it is stored, also when the list does not hold it.
class DBListaNomes : public QComboBox, public DataLink
{
    Q_OBJECT

public:
    DBListaNomes(Dataset *dataset, const QString &column, ListaEscolha *lista,
                 QWidget *parent = nullptr);

protected:
    void load() override;

private:
    void escolher(int index);
};

// Widths of the grid's columns: each as wide as its title or its sample
// text ("00/00/0000" for a date), whichever is wider.
void larguraColunas(QTableView *grade, const QStringList &amostras);

} // namespace navelo::financeiro
