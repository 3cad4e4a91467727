#pragma once

#include "formkit.h"

namespace navelo {

class TDM;

// The screens that edit what is kept per member besides the member record
// (TForm17 dependants, TForm21 vessels, TForm33 employees and service
// providers, TForm34 fishing periods, TForm35 fishing activities, TForm36
// other incomes, TForm37 IPI tax payments, TForm38 condition on a vessel),
// as one table. They are opened from the member screen's tabs.
QList<kit::SubRegistro> subRegistrosDoSocio(TDM &dm);

} // namespace navelo
