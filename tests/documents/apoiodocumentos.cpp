/*
 * Helpers for document tests: inserirLinha runs an insert through a named connection with
 * positional binds, and inserirSocio builds a member insert from default columns merged with the
 * caller's values. capturarTela saves a picture of a widget only when NAVELO_CAPTURAS is set.
 */
#include "apoiodocumentos.h"

#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QWidget>

namespace navelo::testing {

int inserirLinha(const QString &conexao, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(QSqlDatabase::database(conexao));
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    // An insert that fails stops the whole test program, reporting the SQL and the server's error.
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    // The id the server assigned, or the id given explicitly.
    return q.lastInsertId().toInt();
}

int inserirSocio(const QString &conexao, const QString &nome, const QVariantMap &valores)
{
    QVariantMap v = {{QStringLiteral("inscricao"), QStringLiteral("1")},
                     {QStringLiteral("datacadastro"), QDate(2024, 1, 2)},
                     {QStringLiteral("nome"), nome},
                     {QStringLiteral("estadocivil"), 1},
                     {QStringLiteral("grauinstrucao"), 1},
                     {QStringLiteral("alfabetizado"), QStringLiteral("S")},
                     {QStringLiteral("tipo"), 1}};
    // The caller's values replace the defaults with the same key and add any new columns.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        v.insert(it.key(), it.value());
    // One placeholder per column. QVariantMap keeps keys sorted, so keys() and values() come out
    // in the same order and each value binds to its own column.
    const QStringList marcas(v.size(), QStringLiteral("?"));
    return inserirLinha(conexao,
                        QStringLiteral("INSERT INTO socio (%1) VALUES (%2)")
                            .arg(v.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                        v.values());
}

void capturarTela(QWidget *tela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
    // Without the variable nothing is saved.
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    tela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace navelo::testing
