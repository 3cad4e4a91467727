// Times the data layer on a large union (see generate_union.sh):
// opening the 40 datasets, moving the member with its eleven detail datasets,
// and reading 1,000 rows of the member grid.
#include "connectionsettings.h"
#include "datamodule.h"
#include "inifile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace navelo;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "uso: bench_datamodule Redu.ini\n";
        return 2;
    }
    const IniFile ini(QString::fromLocal8Bit(argv[1]));
    const ConnectionSettings s = readConnectionSettings(ini);
    QString error;
    if (!openMySql(QStringLiteral("bench"), s, s.database, 60000, &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    QTextStream out(stdout);
    QElapsedTimer t;

    t.start();
    TDM dm(QStringLiteral("bench"));
    // openAll returns the datasets that failed to open. The bench goes on anyway and only prints
    // how many there were.
    const auto failures = dm.openAll();
    out << "abrir 40 datasets: " << t.elapsed() << " ms (" << failures.size() << " falhas, "
        << dm.tblsocio->recordCount() << " sócios)\n";

    const int moves = 200;
    t.start();
    for (int i = 0; i < moves; ++i)
        dm.tblsocio->moveTo((i * 7919) % dm.tblsocio->recordCount());
    // Average per move in milliseconds: total nanoseconds / 1e6 / 200.
    out << "mover o sócio com 11 detalhes: " << double(t.nsecsElapsed()) / 1e6 / moves
        << " ms por movimento (dependentes: " << dm.tbldependente->recordCount()
        << ", mensalidades: " << dm.tblmensalidade->recordCount() << ")\n";

    const QStringList columns = {QStringLiteral("id"), QStringLiteral("nome"),
                                 QStringLiteral("cpf"), QStringLiteral("ncidade"),
                                 QStringLiteral("nuf"), QStringLiteral("datacadastro")};
    // Reads 1,000 rows from the middle of the member set, six columns each, through displayTextAt.
    const int start = dm.tblsocio->recordCount() / 2;
    t.start();
    qint64 chars = 0;
    for (int row = start; row < start + 1000; ++row)
        for (const QString &c : columns)
            chars += dm.tblsocio->displayTextAt(row, c).size();
    out << "rolar 1.000 linhas da grade de sócios: " << t.elapsed() << " ms (" << chars
        << " caracteres)\n";
    return 0;
}
