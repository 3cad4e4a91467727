/*
 * Thin wrappers over Qt SQL on a named connection: Consulta prepares one statement at construction
 * and runs it on demand, ModeloConsulta feeds a grid from an executed query, and Transacao begins
 * a transaction that its destructor rolls back unless commit() ran. An empty connection name means
 * the module-wide default in g_conexao, which setConexaoPrincipal replaces. A driver error with
 * empty text becomes a fixed message, so an empty erro() always means no error.
 */
#include "consulta.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace navelo {

namespace {

// Read at each construction; objects built before setConexaoPrincipal keep the name they resolved
// then.
QString g_conexao = QStringLiteral("ZConnection1");

QString nomeDa(const QString &conexao)
{
    return conexao.isEmpty() ? g_conexao : conexao;
}

QString textoDoErro(const QSqlError &e)
{
    const QString texto = e.text().trimmed();
    return texto.isEmpty() ? QStringLiteral("Erro desconhecido no banco de dados") : texto;
}

} // namespace

QString conexaoPrincipal()
{
    return g_conexao;
}

void setConexaoPrincipal(const QString &nome)
{
    g_conexao = nome;
}

// database(name, false) does not open the connection; a failed prepare is kept in m_erro and makes
// every exec() return false without reaching the server.
Consulta::Consulta(const QString &sql, const QString &conexao)
    : m_query(QSqlDatabase::database(nomeDa(conexao), false)), m_sql(sql)
{
    m_query.setForwardOnly(true);
    m_preparada = m_query.prepare(sql);
    if (!m_preparada)
        m_erro = textoDoErro(m_query.lastError());
}

Consulta &Consulta::bind(const QString &nome, const QVariant &valor)
{
    m_query.bindValue(nome, valor);
    return *this;
}

bool Consulta::exec()
{
    if (!m_preparada)
        return false;
    if (!m_query.exec()) {
        m_erro = textoDoErro(m_query.lastError());
        return false;
    }
    m_erro.clear();
    return true;
}

QVariant Consulta::valor()
{
    // Each call runs exec() again, so values must be bound before it and every call reaches the
    // server.
    if (!exec() || !m_query.next())
        return {};
    return m_query.value(0);
}

QVector<QVariantList> Consulta::linhas()
{
    QVector<QVariantList> rows;
    if (!exec())
        return rows;
    const int n = m_query.record().count();
    while (m_query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << m_query.value(i);
        rows << row;
    }
    return rows;
}

int Consulta::afetadas() const
{
    return m_query.numRowsAffected();
}

QVariant Consulta::ultimoId() const
{
    return m_query.lastInsertId();
}

ModeloConsulta::ModeloConsulta(QObject *parent) : QSqlQueryModel(parent) {}

void ModeloConsulta::setTitulos(const QStringList &titulos)
{
    m_titulos = titulos;
    // Titles beyond the current column count are kept but not applied; executar reapplies them
    // once a query gives the columns.
    for (int i = 0; i < m_titulos.size() && i < columnCount(); ++i)
        setHeaderData(i, Qt::Horizontal, m_titulos[i]);
}

QString ModeloConsulta::executar(const QString &sql,
                                 const QList<std::pair<QString, QVariant>> &valores,
                                 const QString &conexao)
{
    QSqlQuery q(QSqlDatabase::database(nomeDa(conexao), false));
    if (!q.prepare(sql)) {
        // On failure the model is cleared, so the grid shows nothing instead of the previous rows.
        limpar();
        return textoDoErro(q.lastError());
    }
    for (const auto &[nome, valor] : valores)
        q.bindValue(nome, valor);
    if (!q.exec()) {
        const QString erro = textoDoErro(q.lastError());
        limpar();
        return erro;
    }
    // The model takes the already executed query, then the stored titles go onto its fresh
    // columns.
    setQuery(std::move(q));
    setTitulos(m_titulos);
    return {};
}

void ModeloConsulta::limpar()
{
    clear();
}

QVariant ModeloConsulta::valorEm(int linha, const QString &coluna) const
{
    const int c = record().indexOf(coluna);
    if (c < 0 || linha < 0 || linha >= rowCount())
        return {};
    return data(index(linha, c), Qt::EditRole);
}

Transacao::Transacao(const QString &conexao) : m_conexao(nomeDa(conexao))
{
    QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
    m_ativa = db.transaction();
    if (!m_ativa)
        m_erro = textoDoErro(db.lastError());
}

Transacao::~Transacao()
{
    if (m_ativa)
        QSqlDatabase::database(m_conexao, false).rollback();
}

bool Transacao::commit()
{
    if (!m_ativa)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
    // Cleared before committing so the destructor never rolls back a second time; a failed commit
    // rolls back here instead.
    m_ativa = false;
    if (!db.commit()) {
        m_erro = textoDoErro(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

} // namespace navelo
