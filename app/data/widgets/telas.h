#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace navelo {

// The program's screens by class name ("TForm10"). Each module registers its
// screens at start; any screen opens another through here, so screens never
// know the main window or each other's headers.
//
// A screen is created on first use with the owner as parent, shown modally
// and released when it closes, unless it was registered as kept (then the
// next opening shows the same one again).
class Telas
{
public:
    using Fabrica = std::function<QDialog *(QWidget *dono)>;

    static void registrar(const QString &classe, Fabrica fabrica, bool mantida = false);
    static bool existe(const QString &classe);

    // The window that owns the screens (the main window).
    static void setDono(QWidget *dono);
    static QWidget *dono();

    // Opens the screen modally and returns its result; -1 when this build
    // has no such screen.
    static int abrir(const QString &classe);
    // The screen while it is open (or kept); null otherwise.
    static QDialog *aberta(const QString &classe);
    // Releases every screen (kept ones too), for a new main window.
    static void liberarTodas();
};

} // namespace navelo
