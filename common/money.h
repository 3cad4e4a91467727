#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace navelo {

// An exact amount of money in whole centavos. The database keeps amounts as
// double; they become Centavos once, where they are read, and go back to
// double only where they are written.
class Centavos
{
public:
    constexpr Centavos() = default;
    constexpr explicit Centavos(qint64 centavos) : m_centavos(centavos) {}

    // Rounds an amount in reais to the nearest centavo, halves away from zero
    // (0.1 + 0.2 gives 30 centavos).
    static Centavos fromReais(double reais);
    double toReais() const;
    constexpr qint64 value() const { return m_centavos; }

    constexpr auto operator<=>(const Centavos &) const = default;
    constexpr Centavos operator+(Centavos other) const
    {
        return Centavos(m_centavos + other.m_centavos);
    }
    constexpr Centavos operator-(Centavos other) const
    {
        return Centavos(m_centavos - other.m_centavos);
    }
    constexpr Centavos operator-() const { return Centavos(-m_centavos); }

private:
    qint64 m_centavos = 0;
};

// Reading and writing numbers and amounts. Two syntaxes, never guessed from
// the text:
//  - Brazilian, as the office types and reads: "1.234,56", "1234,5", "-12",
//    "R$ 12,30"; a point only groups thousands (in threes), the comma comes
//    before the decimals;
//  - plain, as files and other programs exchange it: "1234.56", "45", "0.5";
//    the point is the decimal separator, no sign, no grouping.
// Text that fits neither reading exactly ("12.50" in Brazilian, "12,50" in
// plain) is refused, never read as some other number.
namespace money {

enum class Syntax
{
    Brazilian,
    Plain
};

// A number of any size of decimals ("12,5" -> 12.5); nullopt when the text is
// blank or no number in that syntax.
std::optional<double> parseNumber(const QString &text, Syntax syntax = Syntax::Brazilian);

// A whole number ("1.234" and "-7" in Brazilian); nullopt when the text has
// decimals, is blank or does not fit in 32 bits, as the database's int(11).
std::optional<int> parseInteger(const QString &text, Syntax syntax = Syntax::Brazilian);

// An amount with at most two decimals. Amounts above 999 trillion reais are
// refused. On failure returns nullopt and, when `error` is given, a
// Portuguese message that quotes the text.
std::optional<Centavos> parseAmount(const QString &text, Syntax syntax = Syntax::Brazilian,
                                    QString *error = nullptr);

// The plain reading of the charging programs' input: no sign, at most two
// decimals. False with a Portuguese message in `error` on failure.
bool parsePlainAmount(const QString &text, Centavos &amount, QString &error);

enum class Style
{
    Currency, // "R$ 1.234,56", "-R$ 0,50"
    Grouped,  // "1.234,56"
    Typing,   // "1234,56": what an edit box holds while the person types
    Plain     // "1234.56"
};

QString formatAmount(Centavos amount, Style style = Style::Currency);

// A number with at most `significant` significant digits and no trailing
// zeros, never in exponent form: 12.5 -> "12,5" (Grouped or Typing), "12.5"
// (Plain). Currency is taken as Grouped. Single-precision columns read back
// as 12.300000190734863 show as "12,3" with 7 digits.
QString formatNumber(double value, int significant = 15, Style style = Style::Grouped);

} // namespace money

} // namespace navelo
