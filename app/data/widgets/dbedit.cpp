#include "dbedit.h"

#include "dataset.h"
#include "formats.h"
#include "mensagens.h"

#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace navelo {

namespace {

// A masked text holds nothing the person typed when only literals are left.
bool onlyLiterals(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

bool leavesTheControl(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

DBLineEdit::DBLineEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : QLineEdit(parent), DataLink(dataset, column)
{
    connect(this, &QLineEdit::textEdited, this, &DBLineEdit::typed);
    follow(this);
}

void DBLineEdit::typed()
{
    QVariant value;
    if (parse(&value) == Parse::Value) {
        m_pending = false;
        if (!write(value))
            load();
        return;
    }
    m_pending = true;
    if (!beginEditing())
        load();
}

bool DBLineEdit::commit()
{
    if (!m_pending)
        return true;
    QVariant value;
    if (parse(&value) != Parse::Value) {
        Mensagens::informar(refusal());
        return false;
    }
    m_pending = false;
    if (!write(value))
        load();
    return true;
}

void DBLineEdit::load()
{
    m_pending = false;
    showValue();
}

void DBLineEdit::showValue()
{
    const QString text = textFor(current());
    if (text != displayText())
        setText(text);
}

void DBLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_pending)
        showValue();
}

void DBLineEdit::focusOutEvent(QFocusEvent *event)
{
    const bool leaving = leavesTheControl(event->reason());
    if (leaving && !commit()) {
        QLineEdit::focusOutEvent(event);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit::focusOutEvent(event);
    if (!m_pending)
        showValue();
    if (leaving)
        emit exited();
}

// --- DBEdit ---

DBEdit::DBEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : DBLineEdit(dataset, column, parent)
{
    if (const FieldDef *f = field()) {
        if (!f->mask.isEmpty())
            setInputMask(f->mask.contains(u';') ? f->mask : f->mask + QStringLiteral(";_"));
        else if (f->size > 0)
            setMaxLength(f->size);
    }
    load();
}

DBLineEdit::Parse DBEdit::parse(QVariant *value) const
{
    if (inputMask().isEmpty()) {
        *value = text();
        return Parse::Value;
    }
    if (onlyLiterals(text())) {
        *value = QVariant();
        return Parse::Value;
    }
    if (!hasAcceptableInput())
        return Parse::Incomplete;
    *value = text();
    return Parse::Value;
}

QString DBEdit::textFor(const QVariant &value) const
{
    return value.isNull() ? QString() : value.toString();
}

QString DBEdit::refusal() const
{
    return QStringLiteral("O campo está incompleto: \"%1\".\r"
                          "Preencha-o por inteiro ou deixe-o vazio.")
        .arg(displayText());
}

// --- DBDateEdit ---

DBDateEdit::DBDateEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : DBLineEdit(dataset, column, parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    load();
}

DBLineEdit::Parse DBDateEdit::parse(QVariant *value) const
{
    if (onlyLiterals(text())) {
        *value = QVariant();
        return Parse::Value;
    }
    if (!hasAcceptableInput())
        return Parse::Incomplete;
    bool ok = false;
    const QDate date = parseDate(text(), &ok);
    if (!ok)
        return Parse::Invalid;
    *value = date;
    return Parse::Value;
}

QString DBDateEdit::textFor(const QVariant &value) const
{
    return formatDate(value.toDate());
}

QString DBDateEdit::refusal() const
{
    return QStringLiteral("\"%1\" não é uma data válida.\r"
                          "Digite dia, mês e ano, como em 05/03/2024, ou deixe o campo vazio.")
        .arg(displayText());
}

// --- DBMoneyEdit ---

DBMoneyEdit::DBMoneyEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : DBLineEdit(dataset, column, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^-?[0-9.]*(,[0-9]{0,2})?$")), this));
    load();
}

DBLineEdit::Parse DBMoneyEdit::parse(QVariant *value) const
{
    if (text().trimmed().isEmpty()) {
        *value = QVariant();
        return Parse::Value;
    }
    double amount = 0;
    if (!parseDecimal(text(), &amount))
        return Parse::Invalid;
    *value = amount;
    return Parse::Value;
}

QString DBMoneyEdit::textFor(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    if (!hasFocus())
        return formatCurrency(value.toDouble());
    QLocale typing(QLocale::Portuguese, QLocale::Brazil);
    typing.setNumberOptions(QLocale::OmitGroupSeparator);
    return typing.toString(value.toDouble(), 'f', 2);
}

QString DBMoneyEdit::refusal() const
{
    return QStringLiteral("\"%1\" não é um valor válido.\r"
                          "Digite o valor em reais, como em 1234,56.")
        .arg(text());
}

} // namespace navelo
