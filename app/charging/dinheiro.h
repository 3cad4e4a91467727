#pragma once

#include <QString>

// Money crosses into the charging engine as whole centavos. The database keeps double, so the
// conversion happens once, at the boundary, and nothing inside the engine is floating point.
namespace navelo::cobranca {

// Rounds a value read from the database to centavos.
qint64 centavosDeDouble(double valor);

// Reads a plain decimal text such as "1234.56", "45" or "0.5" (point as decimal separator,
// at most two decimals, no sign, no thousands separators). On failure returns false and a
// Portuguese message in `erro`.
bool lerValorDecimal(const QString &texto, qint64 &centavos, QString &erro);

// "1234.56": integer part, point, two decimals.
QString formatarCentavos(qint64 centavos);

} // namespace navelo::cobranca
