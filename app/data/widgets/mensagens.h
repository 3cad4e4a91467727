#pragma once

#include <QString>

#include <functional>

namespace navelo {

// The one way a screen speaks to the person through a box: a plain message
// with OK, a question with "Sim"/"Não" and a question with OK/Cancel. A "\r"
// in a text breaks the line, as "\n" does.
//
// Tests install a responder: it receives every message, as the person would
// read it (line breaks as "\n"), answers the questions, and no window opens.
class Mensagens
{
public:
    enum class Tipo
    {
        Informacao,
        SimNao,
        OkCancelar
    };
    // The return value answers a question: true for "Sim" or OK.
    using Responder = std::function<bool(Tipo tipo, const QString &texto)>;

    static void informar(const QString &texto);
    static bool confirmar(const QString &texto);
    static bool confirmarOkCancel(const QString &texto);

    // An empty responder brings the real boxes back.
    static void setResponder(Responder responder);
};

} // namespace navelo
