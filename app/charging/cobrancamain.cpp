// navelo-cobranca: the charging engine from the command line, for integrations and scripts.
// Reads one JSON object on standard input and prints one JSON object on standard output.

#include "cobrancacli.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace navelo::cobranca;

int main(int argc, char *argv[])
{
    // The slips are drawn with fonts, which needs a GUI application but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ResultadoComando r = executarComando(app.arguments().mid(1), [](QByteArray &texto) {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly))
            return false;
        texto = entrada.readAll();
        return true;
    });
    // A result that did not reach its reader (a full disk) is a failure.
    const bool escrito = std::fwrite(r.saida.constData(), 1, size_t(r.saida.size()), stdout) ==
                             size_t(r.saida.size()) &&
                         std::fflush(stdout) == 0;
    if (!escrito) {
        std::fputs("navelo-cobranca: não foi possível escrever a saída.\n", stderr);
        return saidaFalha;
    }
    return r.status;
}
