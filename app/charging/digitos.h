#pragma once

#include <QString>
#include <QStringView>

// Check-digit arithmetic shared by the boleto layouts. Every function takes a string of
// decimal digits only; callers validate their input first.
namespace navelo::cobranca {

// Modulo 10 as FEBRABAN defines it: weights 2, 1, 2, ... from the right, the digits of each
// product summed, check digit = (10 - sum % 10) % 10.
int modulo10(QStringView digitos);

// Weighted sum with weights 2, 3, ..., pesoMaximo, 2, 3, ... from the right.
int somaPesos(QStringView digitos, int pesoMaximo);

// Check digit of the 44-digit barcode over the other 43 digits: 11 - (sum % 11) with weights
// 2 to 9; results 0, 10 and 11 become 1.
int dvCodigoBarras(QStringView digitos43);

// Banrisul's double check digit ("NC"): a modulo-10 digit followed by a modulo-11 digit
// (weights 2 to 7); a remainder of 1 makes the first digit one higher and the second is
// computed again.
QString duploDigitoBanrisul(QStringView digitos);

// CNPJ check digits (two modulo-11 digits); true when the 14 digits are a valid CNPJ.
bool cnpjValido(QStringView digitos14);

bool soDigitos(QStringView texto);

// Left-pads a digit string with zeros to `tamanho`. Leading zeros beyond the width are
// dropped; false when the significant digits do not fit.
bool encaixar(QStringView digitos, int tamanho, QString &saida);

} // namespace navelo::cobranca
