#include "cpf.h"

namespace navelo {

namespace {

// Receita's rule: the digits weighted from `peso` down to 2, summed; the
// check digit is 11 minus the rest of the sum by 11, or 0 when that is 10 or 11.
int digitoVerificador(const QString &digitos, int quantos)
{
    int soma = 0;
    for (int i = 0; i < quantos; ++i)
        soma += digitos[i].digitValue() * (quantos + 1 - i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool cpfValido(const QString &cpf)
{
    QString digitos;
    for (const QChar c : cpf) {
        if (c.isDigit())
            digitos += c;
        else if (!c.isPunct() && !c.isSpace())
            return false;
    }
    if (digitos.size() != 11 || digitos.count(digitos[0]) == 11)
        return false;
    return digitoVerificador(digitos, 9) == digitos[9].digitValue() &&
           digitoVerificador(digitos, 10) == digitos[10].digitValue();
}

} // namespace navelo
