#include "formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace navelo {

namespace {

const QLocale &ptBR()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

} // namespace

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseDate(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    static const QRegularExpression blank(QStringLiteral("^[\\s_/]*$"));
    if (blank.match(t).hasMatch()) {
        if (ok)
            *ok = true;
        return {};
    }
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(t);
    QDate d;
    if (m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (ok)
        *ok = d.isValid();
    return d;
}

QString formatDecimal(double value, int decimals)
{
    return ptBR().toString(value, 'f', decimals);
}

QString formatCurrency(double value)
{
    const double rounded = fromCentavos(toCentavos(value));
    const QString digits = formatDecimal(std::fabs(rounded), 2);
    return (rounded < 0 ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + digits;
}

bool parseDecimal(const QString &text, double *value)
{
    QString t = text.trimmed();
    t.remove(QStringLiteral("R$"));
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return false;
    const qsizetype comma = t.lastIndexOf(u',');
    const qsizetype point = t.lastIndexOf(u'.');
    if (comma >= 0) {
        // Brazilian form: points group thousands, the comma marks decimals.
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (point >= 0 && t.count(u'.') > 1) {
        t.remove(u'.');
    } else if (point >= 0 && t.size() - point - 1 == 3 && t.count(u'.') == 1 &&
               !t.startsWith(QStringLiteral("0."))) {
        // "1.234" is a thousand and some in Brazil.
        t.remove(u'.');
    }
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

qint64 toCentavos(double value)
{
    return static_cast<qint64>(std::llround(value * 100.0));
}

double fromCentavos(qint64 centavos)
{
    return static_cast<double>(centavos) / 100.0;
}

} // namespace navelo
