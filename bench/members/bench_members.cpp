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

    for (int i = 0; i < 2; ++i) {
        t.start();
        TForm20 aberta;
        aberta.show();
        QApplication::processEvents();
        out << "abrir a busca (lê os sócios): " << t.elapsed() << " ms\n";
    }
    TForm20 busca;
    busca.show();
    QApplication::processEvents();
    // Each text typed letter by letter into an empty filter, as the office
    // does: the time of one keystroke, filter and grid refresh, on average
    // and at worst.
    for (const QString &texto :
         {QStringLiteral("hélio araújo 4"), QStringLiteral("souza 12"), QStringLiteral("000123"),
          QStringLiteral("ana"), QStringLiteral("zzz")}) {
        qint64 total = 0, pior = 0;
        for (int vez = 0; vez < 3; ++vez) {
            busca.filtro()->clear();
            QApplication::processEvents();
            for (int n = 1; n <= texto.size(); ++n) {
                t.start();
                busca.filtro()->setText(texto.left(n));
                busca.grade()->viewport()->repaint();
                const qint64 ns = t.nsecsElapsed();
                total += ns;
                pior = qMax(pior, ns);
            }
        }
        out << "busca \"" << texto << "\": " << double(total) / 1e6 / (3 * texto.size())
            << " ms por tecla, no pior " << double(pior) / 1e6 << " ms ("
            << busca.grade()->model()->rowCount() << " linhas)\n";
    }
    // Erasing the text back to empty lists everyone again.
    t.start();
    busca.filtro()->clear();
    busca.grade()->viewport()->repaint();
    out << "apagar o filtro (todos os sócios): " << t.elapsed() << " ms\n";
    return 0;
}
