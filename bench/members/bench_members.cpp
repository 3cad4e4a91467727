// Times the member screens on a large union (see bench/data/generate_union.sh):
// building and showing the member screen, and one keystroke of the member
// search (the query and the grid refresh), for a few typical texts.
#include "connectionsettings.h"
#include "datamodule.h"
#include "inifile.h"
#include "memberscreen.h"
#include "membersearch.h"
#include "telassocios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>

using namespace navelo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "uso: bench_members Redu.ini\n";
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
    TDM dm(QStringLiteral("bench"));
    DM = &dm;
    dm.openAll();
    registrarTelasSocios();
    dm.tblsocio->moveTo(dm.tblsocio->recordCount() / 2);

    QElapsedTimer t;
    for (int i = 0; i < 3; ++i) {
        t.start();
        auto *tela = new TForm10(&dm);
        tela->show();
        QApplication::processEvents();
        out << "abrir a tela de sócios: " << t.elapsed() << " ms\n";
        delete tela;
    }

    TForm20 busca;
    busca.show();
    QApplication::processEvents();
    for (const QString &texto :
         {QStringLiteral("hélio araújo 4"), QStringLiteral("souza 12"), QStringLiteral("000123"),
          QStringLiteral("ana"), QStringLiteral("zzz")}) {
        busca.filtro()->clear();
        QApplication::processEvents();
        qint64 total = 0;
        const int vezes = 10;
        for (int i = 0; i < vezes; ++i) {
            t.start();
            busca.filtro()->setText(i % 2 ? texto + QStringLiteral(" ") : texto);
            busca.grade()->viewport()->repaint();
            total += t.nsecsElapsed();
        }
        out << "busca \"" << texto << "\": " << double(total) / 1e6 / vezes << " ms por tecla ("
            << busca.grade()->model()->rowCount() << " linhas)\n";
    }
    return 0;
}
