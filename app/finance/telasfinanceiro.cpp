/*
 * Registers one factory per finance screen class name; each factory builds its dialog over the
 * global data module DM with the owner it is given, so other screens can open these screens by
 * name through Telas.
 */
#include "telasfinanceiro.h"

#include "chartofaccounts.h"
#include "datamodule.h"
#include "entryquery.h"
#include "entryscreen.h"
#include "supplierscreen.h"
#include "suppliersearch.h"
#include "telas.h"

namespace navelo {

void registrarTelasFinanceiro()
{
    Telas::registrar(QStringLiteral("TForm23"),
                     [](QWidget *dono) -> QDialog * { return new TForm23(DM, dono); });
    Telas::registrar(QStringLiteral("TForm30"),
                     [](QWidget *dono) -> QDialog * { return new TForm30(DM, dono); });
    Telas::registrar(QStringLiteral("TForm31"),
                     [](QWidget *dono) -> QDialog * { return new TForm31(DM, dono); });
    Telas::registrar(QStringLiteral("TForm46"),
                     [](QWidget *dono) -> QDialog * { return new TForm46(DM, dono); });
    Telas::registrar(QStringLiteral("TForm47"),
                     [](QWidget *dono) -> QDialog * { return new TForm47(DM, dono); });
}

} // namespace navelo
