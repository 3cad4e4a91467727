/*
 * Handles money as qint64 cents: rounding a double, parsing a dot-decimal text with at most two
 * places, and formatting cents back into that text.
 */
#include "dinheiro.h"

#include <cmath>

namespace navelo::cobranca {

qint64 centavosDeDouble(double valor)
{
    // Rounds to the nearest cent, halves away from zero; 19.99 becomes 1999.
    return std::llround(valor * 100.0);
}

bool lerValorDecimal(const QString &texto, qint64 &centavos, QString &erro)
{
    const QString t = texto.trimmed();
    const qsizetype ponto = t.indexOf(u'.');
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    const QString decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
    auto digitos = [](const QString &s) {
        for (QChar c : s) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    };
    // Accepts "12", "12.5" and "012.34". Rejects "", ".5", "12.", "1,5", "1.234" and "-3".
    if (t.isEmpty() || inteira.isEmpty() || !digitos(inteira) || !digitos(decimais) ||
        (ponto >= 0 && decimais.isEmpty()) || decimais.size() > 2) {
        erro = QStringLiteral("Valor \"%1\" inválido: use números com ponto decimal e até duas "
                              "casas, como 1234.56.")
                   .arg(texto);
        return false;
    }
    QString semZeros = inteira;
    while (semZeros.size() > 1 && semZeros.startsWith(u'0'))
        semZeros.remove(0, 1);
    // Counted after the leading zeros go, so padded input is not refused; 15 digits times 100
    // stays far inside qint64.
    if (semZeros.size() > 15) {
        erro = QStringLiteral("Valor \"%1\" grande demais.").arg(texto);
        return false;
    }
    // leftJustified turns "5" into "50", so "12.5" gives 1250 cents.
    centavos = semZeros.toLongLong() * 100 + decimais.leftJustified(2, u'0').toLongLong();
    return true;
}

QString formatarCentavos(qint64 centavos)
{
    // For example, 1250 cents gives "12.50" and 7 cents gives "0.07".
    return QString::number(centavos / 100) + u'.' +
           QString::number(centavos % 100).rightJustified(2, u'0');
}

} // namespace navelo::cobranca
