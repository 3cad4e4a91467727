#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// What navelo-cobranca does with its arguments and its input, apart from
// reading standard input and writing standard output, so that tests and the
// fuzzing harness can drive it in-process.
namespace navelo::cobranca {

inline constexpr int saidaEntradaInvalida = 2;
inline constexpr int saidaFalha = 1;

struct ResultadoComando
{
    int status = 0;   // 0, saidaEntradaInvalida or saidaFalha
    QByteArray saida; // one JSON object and a line break
};

// Reads the whole input into the text; false when it cannot be read. Called
// only once the command is known.
using LeitorEntrada = std::function<bool(QByteArray &texto)>;

ResultadoComando executarComando(QStringList args, const LeitorEntrada &ler);

} // namespace navelo::cobranca
