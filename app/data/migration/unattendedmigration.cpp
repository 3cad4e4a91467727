/*
 * Runs the start-up work from the command line, with no window. It reads the ini path from the
 * arguments and runs MigracaoEsquema on a dedicated connection. It then compares the live columns
 * in information_schema with schemaTables to catch statements that were needed but refused.
 * Finally it opens a data module on that same connection and fills the empty reference tables.
 * Progress goes to saida and reasons go to erros. The return is 0 on success, 1 on any failure and
 * 2 for an unknown argument.
 */
#include "unattendedmigration.h"

#include "apppaths.h"
#include "datamodule.h"
#include "referencetables.h"
#include "schema.h"
#include "schemamigration.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace navelo {

using namespace Qt::StringLiterals;

namespace {

const QString kConexao = u"navelo_migracao_sem_janela"_s;

// These values are returned as the process exit code.
enum Saida
{
    Sucesso = 0,
    Falha = 1,
    Uso = 2
};

// Columns the program declares that the database still lacks, as
// "table.column".
QStringList colunasFaltando(QSqlDatabase db, QString *erro)
{
    // The query is limited to the current database, so columns of other schemas never count as
    // existing.
    QSqlQuery q(db);
    if (!q.exec(u"select TABLE_NAME, COLUMN_NAME from information_schema.COLUMNS "
                u"where TABLE_SCHEMA = database()"_s)) {
        *erro = q.lastError().text();
        return {};
    }
    QSet<QString> existentes;
    // Both sides are lowercased before comparing, so a difference in case alone never makes a
    // column count as missing.
    while (q.next())
        existentes.insert(q.value(0).toString().toLower() + u'.' + q.value(1).toString().toLower());
    QStringList faltando;
    for (const TableDef &t : schemaTables())
        for (const ColumnDef &c : t.columns) {
            // The reported name keeps the schema's own case, for example "socio.peixe", even
            // though only its lowercase form is looked up.
            const QString nome = QString::fromLatin1(t.name) + u'.' + QLatin1String(c.name);
            if (!existentes.contains(nome.toLower()))
                faltando << nome;
        }
    return faltando;
}

} // namespace

int migracaoSemJanela(const QStringList &argumentos, QTextStream &saida, QTextStream &erros)
{
    QString ini;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        // "--migrate" is skipped wherever it appears.
        if (a == u"--migrate")
            continue;
        // An "--ini" with no value after it falls through to the unknown-option branch and gives
        // the usage exit code.
        if (a == u"--ini" && i + 1 < argumentos.size()) {
            ini = argumentos[++i];
        } else if (a.startsWith(u"--ini=")) {
            // Six characters is the length of "--ini=", so "--ini=a.ini" yields "a.ini".
            ini = a.mid(6);
        } else {
            erros << u"Opção desconhecida: "_s << a << u"\nUso: navelo --migrate [--ini ARQUIVO]"_s
                  << Qt::endl;
            return Uso;
        }
    }
    if (ini.isEmpty())
        ini = caminhoRedu();

    MigracaoEsquema migracao(ini, kConexao);
    if (!migracao.preparar()) {
        erros << migracao.mensagem();
        // The connection's own error is added only for the timeout case, which is the only case
        // where mensagem() does not already include it.
        if (!migracao.ultimoErro().isEmpty() &&
            migracao.resultado() == MigracaoEsquema::Resultado::TempoEsgotado)
            erros << u"\n"_s << migracao.ultimoErro();
        erros << Qt::endl;
        return Falha;
    }
    saida << u"Data base: "_s << migracao.dataLembrada() << Qt::endl;

    if (!migracao.atualizar()) {
        if (migracao.resultado() == MigracaoEsquema::Resultado::DataInvalida)
            erros << u"A data lembrada em "_s << ini << u" (Atualizado/Data = \""_s
                  << migracao.dataLembrada()
                  << u"\") não é uma data dd/mm/aaaa: nada foi aplicado."_s << Qt::endl;
        else
            erros << u"Não foi possível gravar a data em "_s << ini << u": "_s
                  << migracao.ultimoErro() << Qt::endl;
        return Falha;
    }

    // A statement that fails because its column or table is already there is
    // expected; one whose work is still missing afterwards is not.
    QSqlDatabase db = QSqlDatabase::database(kConexao, false);
    QString erro;
    // The error is checked first, because a failed query also returns an empty list.
    const QStringList faltando = colunasFaltando(db, &erro);
    if (!erro.isEmpty()) {
        erros << u"Não foi possível conferir o esquema do banco de dados: "_s << erro << Qt::endl;
        return Falha;
    }
    if (!faltando.isEmpty()) {
        erros << u"O banco de dados continua sem colunas de que o programa precisa: "_s
              << faltando.join(u", "_s) << u"."_s << Qt::endl;
        QSet<QString> tabelas;
        for (const QString &f : faltando)
            tabelas.insert(f.section(u'.', 0, 0));
        for (const MigracaoEsquema::Recusa &r : migracao.recusas()) {
            for (const QString &t : tabelas) {
                // A refusal is quoted when its statement names a missing table in backticks, as
                // the list writes it. The break prints each refusal only once, even when it names
                // several of those tables.
                if (r.comando.contains(u'`' + t + u'`')) {
                    erros << u"Comando recusado: "_s << r.comando.simplified() << u"\n  "_s
                          << r.erro << Qt::endl;
                    break;
                }
            }
        }
        return Falha;
    }

    {
        // dm lives in this inner block so that it is destroyed before migracao's destructor
        // removes the connection it uses.
        TDM dm(kConexao);
        const QVector<TDM::OpenFailure> falhas = dm.openAll();
        if (!falhas.isEmpty()) {
            for (const TDM::OpenFailure &f : falhas)
                erros << u"Tabela :"_s << f.dataset << u" não pode ser aberta: "_s << f.error
                      << Qt::endl;
            return Falha;
        }
        montaTabelas(dm);
        for (Dataset *tabela : {dm.tbluf, dm.tblensino, dm.tblgrauparente, dm.tblestadocivil}) {
            // montaTabelas skips rows it cannot save, so a table still empty here had none of its
            // rows saved.
            if (tabela->isEmpty()) {
                erros << u"A tabela "_s << tabela->table() << u" ficou vazia. "_s
                      << tabela->lastError() << Qt::endl;
                return Falha;
            }
        }
    }

    saida << u"Data lembrada: "_s << migracao.ultimaData() << Qt::endl;
    return Sucesso;
}

} // namespace navelo
