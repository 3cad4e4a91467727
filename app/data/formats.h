#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace navelo {

// How values are shown and typed in the office: dates dd/mm/yyyy, money as
// Brazilian currency. Money is exact only in centavos; the database keeps
// doubles, so conversions round at the boundary.

QString formatDate(const QDate &date);          // "dd/mm/yyyy", "" when null
QDate parseDate(const QString &text, bool *ok); // strict dd/mm/yyyy; blank is a null date with ok
QString formatCurrency(double value);           // "R$ 1.234,56"
QString formatDecimal(double value, int decimals); // "1.234,56"
// "1.234,56", "1234,56", "1234.56", "R$ 12,30" -> value; false when not a number.
bool parseDecimal(const QString &text, double *value);
qint64 toCentavos(double value);
double fromCentavos(qint64 centavos);

} // namespace navelo
