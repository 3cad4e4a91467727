// Time from the start of the program to the login window, on the database a
// Redu.ini names (the large union of bench/data/generate_union.sh, or an empty
// one): the schema update, the configuration, opening the 40 datasets and the
// reference tables, as the real start runs them.
#include "mainwindow.h"
#include "mensagens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

using namespace navelo;

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "uso: bench_startup PASTA_COM_REDU_INI\n";
        return 2;
    }
    Mensagens::setResponder([](Mensagens::Tipo, const QString &texto) {
        QTextStream(stderr) << "mensagem: " << texto << "\n";
        return false;
    });
    qint64 ateLogin = -1;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->metaObject()->className() != QByteArray("navelo::TForm6"))
            return;
        ateLogin = clock.elapsed();
        poll.stop();
        for (QPushButton *b : modal->findChildren<QPushButton *>())
            if (b->text().contains(QStringLiteral("Encerra")))
                b->click();
    });
    poll.start();
    TForm1 form(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    form.sairAoEncerrar = false;
    form.iniciar();
    QTextStream(stdout) << "do início à janela de login: " << ateLogin << " ms\n";
    return ateLogin < 0 ? 1 : 0;
}
