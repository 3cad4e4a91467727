#pragma once

#include "formkit.h"

namespace navelo {

class TDM;

// The small register screens of the reference tables behind the lookup
// lists (TForm7 physicians, TForm9 lawyers, TForm11 localities, TForm12
// nationalities, TForm13 cities, TForm14 professions, TForm15 work places,
// TForm16 member types, TForm18 vessel types, TForm19 services, TForm32
// economic activities, TForm49 the union's assets), as one table.
QList<kit::Cadastro> cadastrosDeReferencia(TDM &dm);

} // namespace navelo
