/*
 * Table models and a combo box for the finance screens. ModeloFormatado shows query rows through
 * per-column formatters. ListaVariavel holds the (id, text) rows of a query that is rerun with new
 * bound values. DBListaNomes binds a name drop-down fed by such a list to a text column.
 * larguraColunas sizes a grid's columns from sample texts.
 */
#include "componentes.h"

#include "formats.h"

#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

namespace navelo::financeiro {

ModeloFormatado::ModeloFormatado(QObject *parent) : ModeloConsulta(parent) {}

void ModeloFormatado::setFormato(int coluna, Formato formato, bool aDireita)
{
    m_formatos.insert(coluna, std::move(formato));
    m_aDireita.insert(coluna, aDireita);
}

void ModeloFormatado::lerTudo()
{
    // Calls fetchMore until the model reports no more rows, so row counts and sums cover the whole
    // result.
    while (canFetchMore())
        fetchMore();
}

QVariant ModeloFormatado::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && m_aDireita.value(index.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return ModeloConsulta::data(index, role);
    // Formatters receive the raw edit value, not the base model's display text, together with the
    // row number.
    const QVariant valor = ModeloConsulta::data(index, Qt::EditRole);
    const auto f = m_formatos.constFind(index.column());
    if (f != m_formatos.cend())
        return (*f)(valor, index.row());
    if (valor.typeId() == QMetaType::QDate)
        return formatDate(valor.toDate());
    return ModeloConsulta::data(index, role);
}

ListaVariavel::ListaVariavel(const QString &sql, QObject *parent) : m_sql(sql)
{
    setParent(parent);
}

bool ListaVariavel::ler(const ListaConsulta::Valores &valores)
{
    m_valores = valores;
    return reler();
}

bool ListaVariavel::reler()
{
    Consulta q(m_sql);
    for (const auto &[nome, valor] : m_valores)
        q.bind(nome, valor);
    // Rows are gathered locally so the model is reset once, with the new rows swapped in between
    // beginResetModel and endResetModel; a failing exec leaves the vector empty, which clears the
    // list.
    QVector<std::pair<int, QString>> linhas;
    const bool ok = q.exec();
    if (ok) {
        while (q.query().next())
            linhas.append({q.query().value(0).toInt(), q.query().value(1).toString()});
    }
    m_erro = q.erro();
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
    return ok;
}

int ListaVariavel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ListaVariavel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_linhas[index.row()].second;
    if (role == Qt::UserRole)
        return m_linhas[index.row()].first;
    return {};
}

int ListaVariavel::linhaDe(int id) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].first == id)
            return i;
    return -1;
}

DBListaNomes::DBListaNomes(Dataset *dataset, const QString &column, ListaEscolha *lista,
                           QWidget *parent)
    : QComboBox(parent), DataLink(dataset, column, "financeiro::DBListaNomes")
{
    // The text box shows the stored name without looking for it in a list
    // of thousands of members; only the drop-down chooses.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(lista);
    connect(lista, &QAbstractItemModel::modelReset, this, &DBListaNomes::load);
    connect(this, &QComboBox::activated, this, &DBListaNomes::escolher);
    follow(this);
    load();
}

void DBListaNomes::load()
{
    const QString texto = current().toString();
    if (currentText() != texto) {
        // Signals are blocked while the index is cleared and the text set; index -1 leaves no list
        // item chosen, so a name the list lacks is still shown.
        const QSignalBlocker bloqueio(this);
        setCurrentIndex(-1);
        setEditText(texto);
    }
}

void DBListaNomes::escolher(int index)
{
    const QString nome = itemText(index);
    // An empty item text is written as null; if the write is refused, load puts the stored value
    // back in the box.
    if (!write(nome.isEmpty() ? QVariant() : QVariant(nome)))
        load();
}

void larguraColunas(QTableView *grade, const QStringList &amostras)
{
    const QFontMetrics texto = grade->fontMetrics();
    const QFontMetrics titulo = grade->horizontalHeader()->fontMetrics();
    for (int c = 0; c < amostras.size() && c < grade->model()->columnCount(); ++c) {
        const QString t = grade->model()->headerData(c, Qt::Horizontal).toString();
        // E.g. a title 50 pixels wide gives 74 and a sample 70 wide gives 84, so the column is 84.
        grade->setColumnWidth(
            c, qMax(titulo.horizontalAdvance(t) + 24, texto.horizontalAdvance(amostras[c]) + 14));
    }
}

} // namespace navelo::financeiro
