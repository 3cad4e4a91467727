#pragma once

#include <QString>

namespace navelo {

// The program's title: the task bar's name for Navelo and the title of its
// message boxes.
inline const QString kTituloPrograma = QStringLiteral("Navelo - Gestao de Sindicato de Pesca");

// What every start sets on the application before its first window: its name,
// the title of the message boxes, and dialogs that come to the front when shown
// (no window manager raises them otherwise). No display name is set: the window
// system would append it to every window title.
void prepararAplicacao();

} // namespace navelo
