/*
 * Converts column values between the QVariants the datasets hold and the text the screens show and
 * accept, with dates as dd/mm/yyyy and numbers in the Brazilian way. fieldText picks a format from
 * the FieldDef's kind and currency flag and hands numbers and amounts to the money helpers.
 * fieldValue goes the other way: blank text becomes a null value, and text that does not fit the
 * kind gives a Portuguese message. Date columns use parseDate in both directions.
 */
#include "formats.h"

#include "dataset.h"
#include "money.h"

#include <QRegularExpression>

namespace navelo {

namespace {

bool isBlankText(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Digits a single-precision column keeps: 12,3 is stored as 12.30000019...
int significantDigits(const FieldDef &f)
{
    // Passed to money::formatNumber as the digit count: 7 for Float columns, 15 for every other
    // kind.
    return f.kind == FieldKind::Float ? 7 : 15;
}

} // namespace

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseDate(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    // Underscores and slashes count as blank too, so the leftovers of an emptied input mask such
    // as "__/__/____" give a null date with ok set, not an error.
    static const QRegularExpression blank(QStringLiteral("^[\\s_/]*$"));
    if (blank.match(t).hasMatch()) {
        if (ok)
            *ok = true;
        return {};
    }
    // Day and month take one or two digits and the year exactly four: "5/3/2024" matches,
    // "05/03/24" does not.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(t);
    QDate d;
    // A day or month out of range makes QDate invalid, so "31/02/2024" matches the pattern but
    // still ends with *ok false.
    if (m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (ok)
        *ok = d.isValid();
    return d;
}

QString fieldText(const FieldDef &field, const QVariant &value, TextUse use)
{
    if (value.isNull() || !value.isValid())
        return {};
    const auto style = use == TextUse::Typing ? money::Style::Typing : money::Style::Grouped;
    switch (field.kind) {
    case FieldKind::Date:
        return formatDate(value.toDate());
    case FieldKind::Integer:
        return QString::number(value.toLongLong());
    case FieldKind::Double:
    case FieldKind::Float:
        // The amount goes through Centavos, so the text shows whole centavos; Typing gives the
        // form a person can edit and type back.
        if (field.currency)
            return money::formatAmount(Centavos::fromReais(value.toDouble()),
                                       use == TextUse::Typing ? money::Style::Typing
                                                              : money::Style::Currency);
        return money::formatNumber(value.toDouble(), significantDigits(field), style);
    case FieldKind::Blob:
        return {};
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return value.toString();
}

bool fieldValue(const FieldDef &field, const QString &text, QVariant *value, QString *error)
{
    QString message;
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        *value = text.isEmpty() ? QVariant() : QVariant(text);
        return true;
    case FieldKind::Blob:
        message = QStringLiteral("O campo \"%1\" guarda uma imagem, não um texto.").arg(field.name);
        break;
    case FieldKind::Date: {
        bool ok = false;
        const QDate d = parseDate(text, &ok);
        if (ok) {
            *value = d.isValid() ? QVariant(d) : QVariant();
            return true;
        }
        message = QStringLiteral("\"%1\" não é uma data válida.\r"
                                 "Digite dia, mês e ano, como em 05/03/2024, ou deixe o campo "
                                 "vazio.")
                      .arg(text);
        break;
    }
    case FieldKind::Integer: {
        if (isBlankText(text)) {
            *value = QVariant();
            return true;
        }
        if (const auto n = money::parseInteger(text)) {
            *value = *n;
            return true;
        }
        message = QStringLiteral("\"%1\" não é um número inteiro válido.\r"
                                 "Digite só algarismos, como em 1234, ou deixe o campo vazio.")
                      .arg(text);
        break;
    }
    case FieldKind::Double:
    case FieldKind::Float:
        if (isBlankText(text)) {
            *value = QVariant();
            return true;
        }
        if (field.currency) {
            if (const auto c = money::parseAmount(text, money::Syntax::Brazilian, &message)) {
                *value = c->toReais();
                return true;
            }
            // parseAmount has already written its own message, so this leaves without overwriting
            // it.
            break;
        }
        if (const auto n = money::parseNumber(text)) {
            *value = *n;
            return true;
        }
        message = QStringLiteral("\"%1\" não é um número válido.\r"
                                 "Digite o número com vírgula antes das casas decimais, como em "
                                 "12,5, ou deixe o campo vazio.")
                      .arg(text);
        break;
    }
    // error may be null; *value is left untouched on every failure.
    if (error)
        *error = message;
    return false;
}

} // namespace navelo
