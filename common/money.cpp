/*
 * Converts amounts between text and whole centavos, and formats numbers for display. split takes
 * text apart into sign, integer digits and decimals under either syntax. parseNumber, parseInteger
 * and parseAmount each rebuild a value from those parts with their own limits. On output,
 * formatAmount and formatNumber produce digit strings that compose joins with sign, grouping and
 * decimal mark according to the style.
 */
#include "money.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace navelo {

Centavos Centavos::fromReais(double reais)
{
    // Rounded rather than truncated: 19.99 * 100 is 1998.9999999999998 as a double and becomes
    // 1999.
    return Centavos(std::llround(reais * 100.0));
}

double Centavos::toReais() const
{
    return static_cast<double>(m_centavos) / 100.0;
}

namespace money {

namespace {

// Amounts keep at most this many digits before the decimals.
constexpr int kMaxIntegerDigits = 15;

// A number taken apart: sign, digits before and after the decimal separator
// (grouping points already removed).
struct Parts
{
    bool negative = false;
    QString integer;
    QString decimals;
};

std::optional<Parts> split(const QString &text, Syntax syntax)
{
    QString t = text.trimmed();
    if (syntax == Syntax::Plain) {
        // Plain syntax has no sign, grouping or currency: "1234.56" passes, while "-1" and "1,5"
        // fail.
        static const QRegularExpression plain(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
        const auto m = plain.match(t);
        if (!m.hasMatch())
            return std::nullopt;
        return Parts{false, m.captured(1), m.captured(2)};
    }
    // Ordinary and no-break spaces are removed anywhere, so "R$ 1 234" reads as "R$1234".
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    static const QRegularExpression brazilian(
        QStringLiteral("^(?:R\\$)?(-)?(?:R\\$)?(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d+))?$"));
    const auto m = brazilian.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    Parts p{m.hasCaptured(1), m.captured(2).remove(u'.'), m.captured(3)};
    // A bare "-" or "R$" has neither part and is refused.
    if (p.integer.isEmpty() && p.decimals.isEmpty())
        return std::nullopt;
    if (p.integer.isEmpty())
        p.integer = QStringLiteral("0"); // ",50"
    return p;
}

QString withoutLeadingZeros(QString digits)
{
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

QString grouped(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes before each digit that leaves a multiple of three after it, so "1234567"
        // gives "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

// Puts sign, integer digits and decimals together in the given style.
QString compose(bool negative, const QString &integer, const QString &decimals, Style style)
{
    QString out;
    if (negative)
        out += u'-';
    if (style == Style::Currency)
        out += QStringLiteral("R$ ");
    const bool group = style == Style::Currency || style == Style::Grouped;
    out += group ? grouped(integer) : integer;
    if (!decimals.isEmpty())
        out += (style == Style::Plain ? u'.' : u',') + decimals;
    return out;
}

QString refusal(const QString &text, Syntax syntax)
{
    if (syntax == Syntax::Plain)
        return QStringLiteral("Valor \"%1\" inválido: use números com ponto decimal e até duas "
                              "casas, como 1234.56.")
            .arg(text);
    return QStringLiteral("\"%1\" não é um valor válido.\r"
                          "Digite o valor em reais, como em 1234,56.")
        .arg(text);
}

} // namespace

std::optional<double> parseNumber(const QString &text, Syntax syntax)
{
    const std::optional<Parts> p = split(text, syntax);
    if (!p)
        return std::nullopt;
    QString c = p->integer;
    if (!p->decimals.isEmpty())
        c += u'.' + p->decimals;
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return p->negative ? -v : v;
}

std::optional<int> parseInteger(const QString &text, Syntax syntax)
{
    const std::optional<Parts> p = split(text, syntax);
    if (!p || !p->decimals.isEmpty())
        return std::nullopt;
    const QString digits = withoutLeadingZeros(p->integer);
    // More than ten digits cannot fit an int, and checking the count first keeps toLongLong from
    // overflowing; "-2147483648" still passes the range check.
    if (digits.size() > 10)
        return std::nullopt;
    const qint64 v = (p->negative ? -1 : 1) * digits.toLongLong();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

std::optional<Centavos> parseAmount(const QString &text, Syntax syntax, QString *error)
{
    const std::optional<Parts> p = split(text, syntax);
    // More than two decimals is refused rather than rounded.
    if (!p || p->decimals.size() > 2) {
        if (error)
            *error = refusal(text, syntax);
        return std::nullopt;
    }
    const QString digits = withoutLeadingZeros(p->integer);
    // Fifteen digits times 100 stays well below the qint64 limit.
    if (digits.size() > kMaxIntegerDigits) {
        if (error)
            *error = QStringLiteral("Valor \"%1\" grande demais.").arg(text);
        return std::nullopt;
    }
    // Decimals are padded on the right, so "1,5" gives 150 centavos and ",05" gives 5.
    const qint64 v = digits.toLongLong() * 100 + p->decimals.leftJustified(2, u'0').toLongLong();
    return Centavos(p->negative ? -v : v);
}

bool parsePlainAmount(const QString &text, Centavos &amount, QString &error)
{
    const std::optional<Centavos> v = parseAmount(text, Syntax::Plain, &error);
    if (!v)
        return false;
    amount = *v;
    return true;
}

QString formatAmount(Centavos amount, Style style)
{
    const qint64 v = amount.value();
    // The magnitude is taken in unsigned arithmetic so that the most negative value does not
    // overflow; -150 in Currency style gives "-R$ 1,50".
    const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    return compose(v < 0, QString::number(magnitude / 100),
                   QString::number(magnitude % 100).rightJustified(2, u'0'), style);
}

QString formatNumber(double value, int significant, Style style)
{
    if (!std::isfinite(value))
        return {};
    int decimals = 0;
    if (value != 0) {
        const int magnitude = int(std::floor(std::log10(std::fabs(value))));
        // Decimals make up the requested significant digits, clamped to 0..15: 1234.5678 with 6
        // gives magnitude 3 and 2 decimals, "1234.57"; 0.000123 with 2 gives magnitude -4 and 5
        // decimals, "0.00012".
        decimals = qBound(0, qMax(1, significant) - 1 - magnitude, 15);
    }
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = fixed.indexOf(u'.');
    const QString integer = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // A value that rounds to zero drops its sign: -1e-20 prints with 15 zero decimals, all
    // chopped, giving "0" rather than "-0".
    const bool zero = withoutLeadingZeros(integer) == u"0" && fraction.isEmpty();
    // Currency style is shown as Grouped, so numbers never carry "R$".
    return compose(value < 0 && !zero, integer, fraction,
                   style == Style::Currency ? Style::Grouped : style);
}

} // namespace money

} // namespace navelo
