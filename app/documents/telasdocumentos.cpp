#include "telasdocumentos.h"

#include "carteirasocio.h"
#include "datamodule.h"
#include "declaracoes.h"
#include "telas.h"

namespace navelo {

void registrarTelasDocumentos()
{
    Telas::registrar(QStringLiteral("TForm39"),
                     [](QWidget *dono) -> QDialog * { return new TForm39(DM, dono); });
    Telas::registrar(QStringLiteral("TForm40"),
                     [](QWidget *dono) -> QDialog * { return new TForm40(DM, dono); });
    Telas::registrar(QStringLiteral("TForm41"),
                     [](QWidget *dono) -> QDialog * { return new TForm41(DM, dono); });
    Telas::registrar(QStringLiteral("TForm48"),
                     [](QWidget *dono) -> QDialog * { return new TForm48(DM, dono); });
}

} // namespace navelo
