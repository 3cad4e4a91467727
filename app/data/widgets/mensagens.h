#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace navelo {

// The one way a screen speaks to the person through a box: a plain message
// with OK, a question with "Sim"/"Não" and a question with OK/Cancel. A "\r"
// in a text breaks the line, as "\n" does.
//
// A box belongs to the window the person is working in (the open screen, else
// the main window), is modal and comes to the front, so that it never hides
// under another window. Its title is the program's title.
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

    // The title of every box; the application's name until set.
    static void setTitulo(const QString &titulo);
    static QString titulo();

    // The window a box opens over: the screen shown modally, else the active
    // window, else the program's visible main window; null when none is shown.
    static QWidget *janelaDona();
};

} // namespace navelo
