#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace navelo {

struct FieldDef;

// How values are shown and typed in the office: dates dd/mm/yyyy, numbers
// and money the Brazilian way ("12,5", "R$ 1.234,56"). Money is exact only
// in centavos (money.h); the database keeps doubles.

QString formatDate(const QDate &date);          // "dd/mm/yyyy", "" when null
QDate parseDate(const QString &text, bool *ok); // strict dd/mm/yyyy; blank is a null date with ok

// A column's value as text, by the column's kind: dates dd/mm/yyyy, whole
// numbers as digits, amounts as currency (Display) or "1234,56" (Typing),
// other numbers "1.234,5" (Display) or "1234,5" (Typing). Null is "".
enum class TextUse
{
    Display,
    Typing
};
QString fieldText(const FieldDef &field, const QVariant &value, TextUse use = TextUse::Display);

// What the person typed, as a value of the column's kind; blank text gives a
// null value. False, with a Portuguese message in *error, when the text is no
// value of that kind ("12.5" in a number column, "31/02/2024" in a date).
// Text columns take the text as it is.
bool fieldValue(const FieldDef &field, const QString &text, QVariant *value, QString *error);

} // namespace navelo
