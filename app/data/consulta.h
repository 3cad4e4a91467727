#pragma once

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace navelo {

// The connection the screens work on (the data module's); set once at start.
QString conexaoPrincipal();
void setConexaoPrincipal(const QString &nome);

// One prepared statement with named values bound (":tipo"). The text is
// always a literal of the program; values only ever travel bound.
//
//   Consulta q("select mensalidade from tiposocio where id = :tipo");
//   q.bind(":tipo", tipo);
//   const QVariant fee = q.valor();  // null when no row (or an error)
class Consulta
{
public:
    explicit Consulta(const QString &sql, const QString &conexao = QString());
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    Consulta &bind(const QString &nome, const QVariant &valor);

    // Runs the statement; false with erro() set when the server refused it.
    bool exec();
    // First column of the first row; null when there is no row or it failed.
    QVariant valor();
    // Every row, each as the values of its columns in order.
    QVector<QVariantList> linhas();
    // Rows changed by the last exec (for insert/update/delete).
    int afetadas() const;
    QVariant ultimoId() const;

    QString erro() const { return m_erro; }
    bool falhou() const { return !m_erro.isEmpty(); }
    // For reading row by row after exec().
    QSqlQuery &query() { return m_query; }

private:
    QSqlQuery m_query;
    QString m_sql;
    QString m_erro;
    bool m_preparada = false;
};

// A read-only model of a query's rows for grids and filtered lists. Rows are
// fetched as they are shown; columns get their titles.
class ModeloConsulta : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit ModeloConsulta(QObject *parent = nullptr);

    void setTitulos(const QStringList &titulos);
    // Runs `sql` with the bound values (name, value pairs in order) and shows
    // its rows; on failure the model is empty and the error is returned.
    QString executar(const QString &sql, const QList<std::pair<QString, QVariant>> &valores = {},
                     const QString &conexao = QString());
    void limpar();
    // Value of a column of a row ("id" of the row double-clicked).
    QVariant valorEm(int linha, const QString &coluna) const;

private:
    QStringList m_titulos;
};

// A unit of work: everything done between construction and commit() lands
// together; leaving the scope without commit() rolls it back.
class Transacao
{
public:
    explicit Transacao(const QString &conexao = QString());
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    bool ativa() const { return m_ativa; }
    bool commit();
    QString erro() const { return m_erro; }
    QString conexao() const { return m_conexao; }

private:
    QString m_conexao;
    QString m_erro;
    bool m_ativa = false;
};

} // namespace navelo
