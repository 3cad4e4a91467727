/*
 * Lookup-list models over two sources. ListaReferencia mirrors one column of a Dataset: it turns
 * the dataset's row signals into model resets, inserts and removes, and reads each text on demand
 * through displayTextAt. ListaConsulta keeps id/text pairs that reler() loads by running a query.
 * Both `de` factories return an existing direct child with the same objectName, so the name holds
 * everything that makes two lists different.
 */
#include "listas.h"

#include "consulta.h"
#include "dataset.h"

namespace navelo {

ListaReferencia *ListaReferencia::de(Dataset *lista, const QString &coluna)
{
    // The column is lowercased, so "Nome" and "nome" share one model.
    const QString nome = QStringLiteral("lista:") + coluna.toLower();
    if (auto *compartilhada = lista->findChild<ListaReferencia *>(nome, Qt::FindDirectChildrenOnly))
        return compartilhada;
    return new ListaReferencia(lista, coluna, nome);
}

ListaReferencia::ListaReferencia(Dataset *lista, const QString &coluna, const QString &nome)
    : ListaEscolha(lista), m_lista(lista), m_coluna(coluna)
{
    setObjectName(nome);
    // The count is kept here and moved one step per signal, so each change sits inside its
    // begin/end calls instead of reading recordCount() afterwards.
    m_linhas = lista->isOpen() ? lista->recordCount() : 0;
    connect(lista, &Dataset::rowsReset, this, [this] {
        beginResetModel();
        m_linhas = m_lista->isOpen() ? m_lista->recordCount() : 0;
        endResetModel();
    });
    connect(lista, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++m_linhas;
        endInsertRows();
    });
    connect(lista, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --m_linhas;
        endRemoveRows();
    });
    connect(lista, &Dataset::rowUpdated, this, [this](int row) {
        // Updates for rows beyond the known count are ignored, so no index past the end is ever
        // emitted.
        if (row >= 0 && row < m_linhas)
            emit dataChanged(index(row), index(row));
    });
}

int ListaReferencia::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_linhas;
}

QVariant ListaReferencia::data(const QModelIndex &index, int role) const
{
    // m_lista is a QPointer, so once the dataset is destroyed every row reads as empty.
    if (!index.isValid() || index.row() >= m_linhas || !m_lista)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_lista->displayTextAt(index.row(), m_coluna);
    if (role == Qt::UserRole)
        return m_lista->idAt(index.row());
    return {};
}

int ListaReferencia::linhaDe(int id) const
{
    return m_lista ? m_lista->rowOf(id) : -1;
}

bool ListaReferencia::reler()
{
    m_erro.clear();
    // A missing or closed dataset has nothing to read again, and this counts as success with no
    // error.
    if (!m_lista || !m_lista->isOpen())
        return true;
    if (m_lista->refresh())
        return true;
    m_erro = m_lista->lastError();
    return false;
}

ListaConsulta *ListaConsulta::de(QObject *dono, const QString &sql, const Valores &valores)
{
    QString nome = QStringLiteral("consulta:") + sql;
    // Each bound key and value is added with a separator, so the same SQL with different values
    // gets its own list.
    for (const auto &[chave, valor] : valores)
        nome += u'\x1f' + chave + u'=' + valor.toString();
    if (auto *compartilhada = dono->findChild<ListaConsulta *>(nome, Qt::FindDirectChildrenOnly))
        return compartilhada;
    return new ListaConsulta(dono, sql, valores, nome);
}

ListaConsulta::ListaConsulta(QObject *dono, const QString &sql, const Valores &valores,
                             const QString &nome)
    : ListaEscolha(dono), m_sql(sql), m_valores(valores)
{
    setObjectName(nome);
}

int ListaConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ListaConsulta::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const auto &[id, texto] = m_linhas[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return texto;
    if (role == Qt::UserRole)
        return id;
    return {};
}

int ListaConsulta::linhaDe(int id) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].first == id)
            return i;
    return -1;
}

bool ListaConsulta::reler()
{
    Consulta q(m_sql);
    for (const auto &[chave, valor] : m_valores)
        q.bind(chave, valor);
    // The query runs before beginResetModel, so views keep showing the old rows while it reads.
    const QVector<QVariantList> linhas = q.linhas();
    beginResetModel();
    m_linhas.clear();
    // On failure the old rows are dropped, which leaves the list empty.
    if (!q.falhou()) {
        m_linhas.reserve(linhas.size());
        for (const QVariantList &l : linhas)
            m_linhas.append({l.value(0).toInt(), l.value(1).toString()});
    }
    endResetModel();
    m_erro = q.falhou() ? QStringLiteral("Não foi possível ler a lista: ") + q.erro() : QString();
    return !q.falhou();
}

} // namespace navelo
