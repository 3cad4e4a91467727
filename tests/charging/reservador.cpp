// Reserves nosso números from a database given on the command line, printing one a line:
// one of the stations of the counter test.
#include "emissao.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString conexao = QStringLiteral("reservador");
    navelo::testing::TestServer::connect(args[1], conexao);
    QTextStream saida(stdout);
    const int quantos = args[2].toInt();
    for (int i = 0; i < quantos; ++i) {
        QString erro;
        const auto numero = navelo::cobranca::reservarNossoNumero(&erro, conexao);
        if (!numero) {
            QTextStream(stderr) << erro << '\n';
            return 1;
        }
        saida << *numero << '\n';
    }
    return 0;
}
