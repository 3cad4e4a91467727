#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <utility>

namespace navelo {

class Dataset;

// What a lookup list offers: one text per row (the display role) and the id
// that choosing it stores (Qt::UserRole). Lists are shared: every control
// over the same source shows one model, so a row read once is offered by all.
class ListaEscolha : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The row offering `id`; -1 when none does.
    virtual int linhaDe(int id) const = 0;
    // Reads the rows again (after a screen may have added some). False when
    // they could not be read; erro() then says why, in Portuguese.
    virtual bool reler() = 0;
    QString erro() const { return m_erro; }

protected:
    QString m_erro;
};

// A text column of a reference dataset, following the dataset as rows come
// and go: nothing is copied, and finding an id costs one search of the keys.
// One per dataset and column.
class ListaReferencia : public ListaEscolha
{
    Q_OBJECT

public:
    static ListaReferencia *de(Dataset *lista, const QString &coluna);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    int linhaDe(int id) const override;
    bool reler() override;

private:
    ListaReferencia(Dataset *lista, const QString &coluna, const QString &nome);

    QPointer<Dataset> m_lista;
    QString m_coluna;
    int m_linhas = 0;
};

// The rows of a query of the program (first column the id, second the text),
// read when reler() is called. A query that fails leaves the list empty.
// One per owner, query text and bound values: the data module owns those that
// several screens share.
class ListaConsulta : public ListaEscolha
{
    Q_OBJECT

public:
    using Valores = QList<std::pair<QString, QVariant>>;

    static ListaConsulta *de(QObject *dono, const QString &sql, const Valores &valores = {});

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    int linhaDe(int id) const override;
    bool reler() override;

private:
    ListaConsulta(QObject *dono, const QString &sql, const Valores &valores, const QString &nome);

    QString m_sql;
    Valores m_valores;
    QVector<std::pair<int, QString>> m_linhas;
};

} // namespace navelo
