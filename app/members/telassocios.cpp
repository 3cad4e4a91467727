/*
 * Registers one factory per screen class with Telas. TForm10, TForm20 and TForm117 are built
 * directly. The lookup-table screens and the sub-record screens are built from the tables returned
 * by cadastrosDeReferencia and subRegistrosDoSocio. Each factory reads the global DM when it is
 * called, not when it is registered.
 */
#include "telassocios.h"

#include "datamodule.h"
#include "lookupscreens.h"
#include "memberscreen.h"
#include "membersearch.h"
#include "photocapture.h"
#include "subrecordscreens.h"
#include "telas.h"

namespace navelo {

void registrarTelasSocios()
{
    Telas::registrar(QStringLiteral("TForm10"),
                     [](QWidget *dono) -> QDialog * { return new TForm10(DM, dono); });
    Telas::registrar(QStringLiteral("TForm20"),
                     [](QWidget *dono) -> QDialog * { return new TForm20(dono); });
    Telas::registrar(QStringLiteral("TForm117"),
                     [](QWidget *dono) -> QDialog * { return new TForm117(DM, dono); });
    // The register screens read their datasets when they are built, so the
    // table of them is made then, from the data module of the moment.
    static const QStringList referencias = {
        QStringLiteral("TForm7"),  QStringLiteral("TForm9"),  QStringLiteral("TForm11"),
        QStringLiteral("TForm12"), QStringLiteral("TForm13"), QStringLiteral("TForm14"),
        QStringLiteral("TForm15"), QStringLiteral("TForm16"), QStringLiteral("TForm18"),
        QStringLiteral("TForm19"), QStringLiteral("TForm32"), QStringLiteral("TForm49")};
    for (const QString &classe : referencias) {
        // The lambda captures the class name by value, so the loop variable going out of scope
        // does not matter. Each call rebuilds the whole table from *DM and builds a screen from
        // the entry whose classe matches.
        Telas::registrar(classe, [classe](QWidget *dono) -> QDialog * {
            for (const kit::Cadastro &c : cadastrosDeReferencia(*DM))
                if (c.classe == classe)
                    return new kit::TelaCadastro(c, dono);
            // A class with no matching entry in the table gives no screen: the factory returns
            // nullptr to whoever asked the registry for it.
            return nullptr;
        });
    }
    static const QStringList subRegistros = {QStringLiteral("TForm17"), QStringLiteral("TForm21"),
                                             QStringLiteral("TForm33"), QStringLiteral("TForm34"),
                                             QStringLiteral("TForm35"), QStringLiteral("TForm36"),
                                             QStringLiteral("TForm37"), QStringLiteral("TForm38")};
    for (const QString &classe : subRegistros) {
        Telas::registrar(classe, [classe](QWidget *dono) -> QDialog * {
            // Like the loop above, each call rebuilds all eight sub-record entries from the data
            // module and keeps only the one that matches.
            for (const kit::SubRegistro &s : subRegistrosDoSocio(*DM))
                if (s.classe == classe)
                    return new kit::TelaSubRegistro(s, dono);
            return nullptr;
        });
    }
}

} // namespace navelo
