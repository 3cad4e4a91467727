/*
 * Hands Telas one factory per charging screen, keyed by its class name, each building the dialog
 * on the global data module DM with the caller's widget as parent; DM must be set before any
 * factory runs.
 */
#include "telascobranca.h"

#include "bankscreen.h"
#include "datamodule.h"
#include "pixcharge.h"
#include "pixkeyscreen.h"
#include "slipscreen.h"
#include "telas.h"

namespace navelo {

void registrarTelasCobranca()
{
    Telas::registrar(QStringLiteral("TForm22"),
                     [](QWidget *dono) -> QDialog * { return new TForm22(*DM, dono); });
    Telas::registrar(QStringLiteral("TForm27"),
                     [](QWidget *dono) -> QDialog * { return new TForm27(*DM, dono); });
    Telas::registrar(QStringLiteral("TForm28"),
                     [](QWidget *dono) -> QDialog * { return new TForm28(*DM, dono); });
    Telas::registrar(QStringLiteral("TForm29"),
                     [](QWidget *dono) -> QDialog * { return new TForm29(*DM, dono); });
}

} // namespace navelo
