// A return file of any bytes: the reader never crashes nor reads past a line, and it either
// gives the titles of a bank and layout it knows or a message and no titles at all.
#include "cnab.h"

#include <cstdlib>

using namespace navelo::cobranca;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray entrada(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const Retorno r = lerRetorno(entrada);
    if (r.ok() && ((r.layout != 240 && r.layout != 400) || r.banco.size() != 3))
        std::abort();
    if (!r.ok() && (!r.titulos.isEmpty() || r.erro.isEmpty()))
        std::abort();
    return 0;
}
