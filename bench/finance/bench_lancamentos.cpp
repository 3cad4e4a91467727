// Times the entry query on a large book: one keystroke of the payer filter
// with an entry period filled, until the first screenful of the grid and the
// totals are shown. With --gerar, first fills an empty `lancamento` table
// with 200,000 entries over five years (the database named in Redu.ini must
// be a test copy: nothing else is written).
#include "connectionsettings.h"
#include "datamodule.h"
#include "entryquery.h"
#include "inifile.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>

using namespace navelo;

namespace {

// Fills lancamento with 200,000 rows through 200 multi-row inserts of 1,000 rows each, but only
// when the table is empty. A non-empty table is reported and counted as success. The fixed seed 42
// makes every run draw the same sequence.
bool gerar(const QString &conexao, QTextStream &out)
{
    QSqlDatabase db = QSqlDatabase::database(conexao);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from lancamento")) || !q.next())
        return false;
    if (q.value(0).toInt() > 0) {
        out << "lancamento já tem " << q.value(0).toInt() << " linhas; nada gerado\n";
        return true;
    }
    const QStringList nomes = {
        QStringLiteral("MARIA DA SILVA"),    QStringLiteral("JOSE AMARAL"),
        QStringLiteral("ANTONIO PEREIRA"),   QStringLiteral("FRANCISCA SOUZA"),
        QStringLiteral("GELO BOM LTDA"),     QStringLiteral("POSTO DO PORTO"),
        QStringLiteral("COLONIA Z-1"),       QStringLiteral("JOAO BATISTA"),
        QStringLiteral("PAPELARIA CENTRAL"), QStringLiteral("RAIMUNDO NONATO")};
    QRandomGenerator rng(42);
    const QDate inicio(2020, 1, 1);
    const int total = 200000, lote = 1000;
    for (int feito = 0; feito < total; feito += lote) {
        QString sql = QStringLiteral(
            "insert into lancamento (datalanca, tipo, grupo, subgrupo, classconta, conta, "
            "especie, tipopagador, pagador, valor, acrescimo, desconto, datavencto, datapagto) "
            "values ");
        QSqlQuery ins(db);
        QStringList linhas;
        QVariantList valores;
        for (int i = 0; i < lote; ++i) {
            // Entry dates spread over 5 * 365 days from 1 January 2020.
            const QDate d = inicio.addDays(int(rng.bounded(5 * 365)));
            // bounded(3) > 0 is true two times in three, so about two thirds of the entries get a
            // payment date.
            const bool pago = rng.bounded(3) > 0;
            // A coin flip chooses tipo "P" with grupo 3, or "R" with grupo 4.
            const bool receita = rng.bounded(2) == 0;
            // Seven placeholders per row, filled in order by the seven values appended below.
            // subgrupo, classconta, conta, especie and tipopagador are constants, and acrescimo
            // and desconto are null.
            linhas << QStringLiteral("(?, ?, ?, 0, 1, 1, 'D', 'S', ?, ?, NULL, NULL, ?, ?)");
            // The payer is one of ten names plus a number below 500, such as "JOSE AMARAL 17". The
            // value runs from 0 to 999.99 (bounded(100000) / 100). The due date is 10 days after
            // the entry, and the payment date is 5 days after it or a typed null date.
            valores << d << (receita ? QStringLiteral("P") : QStringLiteral("R"))
                    << (receita ? 3 : 4)
                    << nomes[int(rng.bounded(int(nomes.size())))] + u' ' +
                           QString::number(rng.bounded(500))
                    << double(rng.bounded(100000)) / 100 << d.addDays(10)
                    << (pago ? QVariant(d.addDays(5)) : QVariant(QMetaType(QMetaType::QDate)));
        }
        // Binding is positional: index i matches the i-th '?' across all 1,000 row groups, 7,000
        // in all.
        ins.prepare(sql + linhas.join(u','));
        for (int i = 0; i < valores.size(); ++i)
            ins.bindValue(i, valores[i]);
        if (!ins.exec()) {
            out << ins.lastError().text() << "\n";
            return false;
        }
    }
    out << total << " lançamentos gerados\n";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        QTextStream(stderr) << "uso: bench_lancamentos Redu.ini [--gerar]\n";
        return 2;
    }
    const IniFile ini(QString::fromLocal8Bit(argv[1]));
    const ConnectionSettings s = readConnectionSettings(ini);
    QString error;
    if (!openMySql(QStringLiteral("bench"), s, s.database, 60000, &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == u"--gerar" &&
        !gerar(QStringLiteral("bench"), out))
        return 1;
    TDM dm(QStringLiteral("bench"));
    // Points the global DM at this local module, which lives until main returns.
    DM = &dm;
    dm.openAll();

    TForm47 consulta(&dm);
    consulta.resize(1180, 680);
    // The form is shown and events are processed once, so the window is laid out before any timing
    // starts.
    consulta.show();
    QApplication::processEvents();
    // The entry period is March 2024 in dd/MM/yyyy form, set once before the filter loop.
    consulta.data(0)->setText(QStringLiteral("01/03/2024"));
    consulta.data(1)->setText(QStringLiteral("31/03/2024"));
    QElapsedTimer t;
    for (const QString &texto : {QStringLiteral("maria"), QStringLiteral("amaral 1"),
                                 QStringLiteral("ltda"), QStringLiteral(" ")}) {
        qint64 total = 0;
        const int vezes = 10;
        for (int i = 0; i < vezes; ++i) {
            // Cleared outside the timed part, so each timed setText starts from an empty filter.
            consulta.filtro()->clear();
            t.start();
            consulta.filtro()->setText(texto);
            // repaint makes the grid paint at once, so the time includes drawing the visible rows
            // and not only applying the filter.
            consulta.grade()->viewport()->repaint();
            total += t.nsecsElapsed();
        }
        // The average over 10 runs, followed by the model's row count and the total quantity as
        // they stand after the last run.
        out << "filtro \"" << texto << "\" em março de 2024: " << double(total) / 1e6 / vezes
            << " ms por tecla (" << consulta.grade()->model()->rowCount() << " linhas na tela, "
            << consulta.totais().geral.quantidade << " no total)\n";
    }
    return 0;
}
