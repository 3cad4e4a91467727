/*
 * Check-digit arithmetic over strings of ASCII digits. modulo10 and somaPesos are the building
 * blocks for the barcode digit, Banrisul's double digit and the CNPJ check; encaixar pads fields
 * to a fixed width. Only cnpjValido checks its own input; elsewhere a non-digit silently yields
 * wrong numbers.
 */
#include "digitos.h"

namespace navelo::cobranca {

int modulo10(QStringView digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        // Products over 9 add their two digits: a lone '7' gives 7 × 2 = 14, 1 + 4 = 5, so the
        // digit is (10 − 5) % 10 = 5.
        int produto = (digitos[i].unicode() - '0') * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int somaPesos(QStringView digitos, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - '0') * peso;
        // With pesoMaximo 9, the weights run 2…9 from the right, then start again at 2.
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

int dvCodigoBarras(QStringView digitos43)
{
    const int dv = 11 - somaPesos(digitos43, 9) % 11;
    // For example, a sum with remainder 1 gives 11 − 1 = 10, which becomes 1.
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

QString duploDigitoBanrisul(QStringView digitos)
{
    int primeiro = modulo10(digitos);
    const QString base = digitos.toString();
    for (;;) {
        const QString comPrimeiro = base + QChar(u'0' + primeiro);
        const int resto = somaPesos(comPrimeiro, 7) % 11;
        // On remainder 1, the first digit goes up by one (9 wraps to 0) and the modulo-11 digit is
        // computed again over the new string.
        if (resto == 1) {
            primeiro = (primeiro + 1) % 10;
            continue;
        }
        // Remainder 0 gives 0; otherwise 11 − remainder, so remainder 3 gives 8.
        const int segundo = resto == 0 ? 0 : 11 - resto;
        const QChar par[2] = {QChar(u'0' + primeiro), QChar(u'0' + segundo)};
        return QString(par, 2);
    }
}

bool cnpjValido(QStringView digitos14)
{
    if (digitos14.size() != 14 || !soDigitos(digitos14))
        return false;
    // Strings of one repeated digit are rejected before the arithmetic.
    bool todosIguais = true;
    for (qsizetype i = 1; i < 14; ++i)
        todosIguais = todosIguais && digitos14[i] == digitos14[0];
    if (todosIguais)
        return false;
    auto digito = [](QStringView parte) {
        const int resto = somaPesos(parte, 9) % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    // The second digit is computed over 13 digits, so it includes the first check digit.
    const int d1 = digito(digitos14.first(12));
    const int d2 = digito(digitos14.first(13));
    return digitos14[12].unicode() - '0' == d1 && digitos14[13].unicode() - '0' == d2;
}

bool soDigitos(QStringView texto)
{
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool encaixar(QStringView digitos, int tamanho, QString &saida)
{
    qsizetype inicio = 0;
    // Zeros are dropped only while the string is longer than the width. "00123" to 4 gives "0123",
    // "12" to 5 gives "00012", and "12345" to 4 returns false.
    while (digitos.size() - inicio > tamanho && digitos[inicio] == u'0')
        ++inicio;
    const QStringView significativos = digitos.sliced(inicio);
    if (significativos.size() > tamanho)
        return false;
    saida = QString(tamanho - significativos.size(), u'0');
    saida.append(significativos);
    return true;
}

} // namespace navelo::cobranca
