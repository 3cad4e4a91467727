/*
 * Registers a factory with Telas for each document and report screen, under its class name. Each
 * factory creates the screen over the global data module DM, owned by the widget Telas passes in.
 * Factories registered with true make screens that are kept, so reopening one shows the same
 * dialog rather than a fresh one.
 */
#include "telasdocumentos.h"

#include "carteirasocio.h"
#include "datamodule.h"
#include "declaracoes.h"
#include "relatoriostelas.h"
#include "requerimentostelas.h"
#include "telas.h"

namespace navelo {

void registrarTelasDocumentos()
{
    // These names are the keys Telas opens screens by, the same kind of key TelaDocumento passes
    // for "TForm20".
    Telas::registrar(QStringLiteral("TForm39"),
                     [](QWidget *dono) -> QDialog * { return new TForm39(DM, dono); });
    Telas::registrar(QStringLiteral("TForm40"),
                     [](QWidget *dono) -> QDialog * { return new TForm40(DM, dono); });
    Telas::registrar(QStringLiteral("TForm41"),
                     [](QWidget *dono) -> QDialog * { return new TForm41(DM, dono); });
    Telas::registrar(QStringLiteral("TForm42"),
                     [](QWidget *dono) -> QDialog * { return new TForm42(DM, dono); });
    // The licence form and the term are kept: a later opening shows the same
    // screen with the emission date last chosen.
    Telas::registrar(
        QStringLiteral("TForm44"), [](QWidget *dono) -> QDialog * { return new TForm44(DM, dono); },
        true);
    Telas::registrar(
        QStringLiteral("TForm45"), [](QWidget *dono) -> QDialog * { return new TForm45(DM, dono); },
        true);
    // Registered without the flag, like TForm39 to TForm42, so it is not kept between openings.
    Telas::registrar(QStringLiteral("TForm48"),
                     [](QWidget *dono) -> QDialog * { return new TForm48(DM, dono); });
    // The reports of "Consultas e Relatórios".
    Telas::registrar(QStringLiteral("TForm50"),
                     [](QWidget *dono) -> QDialog * { return new TForm50(DM, dono); });
    Telas::registrar(QStringLiteral("TForm51"),
                     [](QWidget *dono) -> QDialog * { return new TForm51(DM, dono); });
    Telas::registrar(QStringLiteral("TForm52"),
                     [](QWidget *dono) -> QDialog * { return new TForm52(DM, dono); });
}

} // namespace navelo
