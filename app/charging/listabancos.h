#pragma once

#include <QStringList>

namespace navelo::cobranca {

// The banks offered in "Nº Banco": the clearing code (three digits), " -  " and the bank's
// registered name in upper case, in the order of the codes ("001 -  BANCO DO BRASIL S.A.").
// The two blanks after the hyphen are kept on purpose: the name is stored from the seventh
// character on, with one leading blank, so that code + " - " + name gives the entry back.
const QStringList &entradasListaBancos();

} // namespace navelo::cobranca
