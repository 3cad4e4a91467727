// navelo-cobranca boleto with any input: it answers one JSON object with status
// 0 or 2 (never crashes, never reads past its input), and what the strict
// check lets through is an object for Qt's parser too.
#include "cobrancacli.h"
#include "jsonestrito.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

using namespace navelo::cobranca;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray entrada(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    QString erro;
    if (validarJsonEstrito(entrada, erro) && !QJsonDocument::fromJson(entrada).isObject())
        std::abort();
    const ResultadoComando r = executarComando({QStringLiteral("boleto")}, [&](QByteArray &texto) {
        texto = entrada;
        return true;
    });
    if ((r.status != 0 && r.status != saidaEntradaInvalida) ||
        !QJsonDocument::fromJson(r.saida).isObject())
        std::abort();
    return 0;
}
