#pragma once

#include "datalink.h"

#include <QLineEdit>

#include <functional>

namespace navelo {

// A one-line edit bound to a column. Typing puts the dataset into editing and
// writes each complete value at once; text that is not yet a value (a date
// half typed) stays in the control until the focus leaves it or the
// navigator saves, and is then refused with a message if it is still no
// value, with the text kept for the person to correct.
class DBLineEdit : public QLineEdit, public DataLink
{
    Q_OBJECT

public:
    bool commit() override;

signals:
    // The person moved into the control (Tab, a click, a shortcut), before
    // the value is shown for typing; the screens' "on entering the field"
    // rules hang here.
    void entered();
    // The focus went to another control of the window (after the value was
    // written); the screens' "on leaving the field" rules hang here.
    void exited();

protected:
    DBLineEdit(Dataset *dataset, const QString &column, QWidget *parent);

    enum class Parse
    {
        Value,
        Incomplete,
        Invalid
    };
    // The value of `text`; Value for a blank control gives a null value.
    virtual Parse parse(QVariant *value) const = 0;
    // The column's value as the control shows it (focus may change it).
    virtual QString textFor(const QVariant &value) const = 0;
    // The message for text that is no value.
    virtual QString refusal() const = 0;

    void load() override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void typed();
    void showValue();

    bool m_pending = false;
};

// Edits a column by its kind:
//  - text of the column's length, or typed through the column's input mask
//    with the mask's punctuation stored ("123.456.789-01");
//  - whole numbers, digits only ("1234");
//  - other numbers the Brazilian way: "12,5" typed, "1.234,5" shown;
//  - amounts (columns shown as currency): "1234,56" typed, "R$ 1.234,56" shown;
//  - dates, as DBDateEdit.
// A number is converted before it reaches the row; text that is no number
// never travels to the database.
class DBEdit : public DBLineEdit
{
    Q_OBJECT

public:
    DBEdit(Dataset *dataset, const QString &column, QWidget *parent = nullptr);

protected:
    // `kind` overrides the column's own reading (an amount in a plain
    // number column).
    DBEdit(Dataset *dataset, const QString &column, const FieldDef &kind, QWidget *parent);

    Parse parse(QVariant *value) const override;
    QString textFor(const QVariant &value) const override;
    QString refusal() const override;

private:
    FieldDef m_kind;
};

// A date shown dd/mm/yyyy and typed through "99/99/9999", read day, month,
// year. An impossible date (31/02/2024) is refused. The column must be a date.
class DBDateEdit : public DBEdit
{
    Q_OBJECT

public:
    DBDateEdit(Dataset *dataset, const QString &column, QWidget *parent = nullptr);
};

// An amount shown as currency ("R$ 1.234,56") and typed as "1234,56" while
// the control has the focus. The column must be a floating-point one.
class DBMoneyEdit : public DBEdit
{
    Q_OBJECT

public:
    DBMoneyEdit(Dataset *dataset, const QString &column, QWidget *parent = nullptr);
};

// A password kept in a column and never shown: the field is empty whenever a
// row is shown. What is typed is turned into the stored form by `cifra` when
// the field is left or the row is saved; an empty field keeps the stored value.
class DBSenha : public QLineEdit, public DataLink
{
    Q_OBJECT

public:
    using Cifra = std::function<QString(const QString &digitada, QString *erro)>;
    DBSenha(Dataset *dataset, const QString &column, Cifra cifra, QWidget *parent = nullptr);

    // False, after the message of `cifra`, when the typed password cannot be
    // stored; it stays in the field.
    bool commit() override;

protected:
    void load() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Cifra m_cifra;
    bool m_pendente = false;
};

// Prepares a line edit for typing a column of that kind: the mask, length or
// validator and alignment DBEdit uses (the grids' cell editors share it).
void prepareLineEdit(QLineEdit *edit, const FieldDef &field);

// A masked text holds nothing the person typed when only the mask's literals
// are left ("..-", "//").
bool onlyLiterals(const QString &text);

} // namespace navelo
