/*
 * Line edits bound to a column. DBLineEdit runs the typing cycle. Each edit is parsed by the
 * subclass: a complete value is written at once; otherwise m_pending is set and the dataset only
 * goes into editing. commit(), called when the focus leaves or by the caller, then retries and
 * shows refusal() if the text is still no value. DBEdit supplies parse, textFor and refusal from a
 * FieldDef, and prepareLineEdit sets the mask, validator or length. DBDateEdit and DBMoneyEdit
 * only check or adjust that FieldDef. DBSenha never shows the stored value; on commit it turns the
 * typed text into the stored form through its Cifra.
 */
#include "dbedit.h"

#include "dataset.h"
#include "formats.h"
#include "mensagens.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace navelo {

bool onlyLiterals(const QString &text)
{
    // The blank character "_" and punctuation are not letters or digits, so they count as
    // literals. An empty text also gives true.
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

namespace {

bool leavesTheControl(Qt::FocusReason reason)
{
    // ActiveWindowFocusReason covers another window, such as a message box, taking the focus.
    // PopupFocusReason covers a popup list or menu.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A month typed through the month/year mask ("mm/yyyy", as the fees keep it)
// is a month of the calendar: "13/2026" or "00/2026" is no month.
bool isMonthYearMask(const QString &mask)
{
    // Only the part before ';' is compared, so "99/9999;_" matches whatever its blank character.
    return mask.section(QLatin1Char(';'), 0, 0) == u"99/9999";
}

bool isMonth(const QString &text)
{
    // Characters 0–1 are the month and 3–6 the year. "13/2026" fails on 13, "00/2026" fails on 0,
    // and "03/2024" passes with 3 and 2024.
    const int month = text.left(2).toInt();
    return month >= 1 && month <= 12 && text.mid(3, 4).toInt() > 0;
}

} // namespace

DBLineEdit::DBLineEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : QLineEdit(parent), DataLink(dataset, column, "DBEdit")
{
    connect(this, &QLineEdit::textEdited, this, &DBLineEdit::typed);
    follow(this);
}

void DBLineEdit::typed()
{
    QVariant value;
    if (parse(&value) == Parse::Value) {
        // A value the dataset does not take stays typed; leaving the
        // control says why.
        m_pending = !write(value);
        return;
    }
    m_pending = true;
    // The text is not yet a value (for example "12/0_/____"). The dataset only goes into editing,
    // and the text waits for commit(). The result of beginEditing is ignored.
    beginEditing();
}

bool DBLineEdit::commit()
{
    // Nothing is pending once the last edit was written or the control was loaded from the row.
    if (!m_pending)
        return true;
    QVariant value;
    if (parse(&value) != Parse::Value) {
        Mensagens::informar(refusal());
        return false;
    }
    if (!write(value)) {
        // dataset() is null if the dataset was destroyed; the generic message with the shown text
        // is used then, and also when the dataset gives no reason.
        const QString why = dataset() ? dataset()->lastError() : QString();
        Mensagens::informar(
            why.isEmpty() ? QStringLiteral("Não foi possível guardar \"%1\".").arg(displayText())
                          : why);
        return false;
    }
    m_pending = false;
    return true;
}

void DBLineEdit::load()
{
    // Reloading drops pending text: moving to another row discards what was typed and never
    // written.
    m_pending = false;
    showValue();
}

void DBLineEdit::showValue()
{
    const QString text = textFor(current());
    // An empty masked control already shows just its punctuation.
    const bool blankMask = !inputMask().isEmpty() && onlyLiterals(QLineEdit::text());
    // An empty value does not overwrite a blank masked display. An unchanged text is not set
    // again, so the cursor stays put.
    if (text != QLineEdit::text() && !(text.isEmpty() && blankMask)) {
        setText(text);
        // A value longer than the box shows its beginning, not its end, until
        // the person goes into it.
        if (!hasFocus())
            setCursorPosition(0);
    }
}

void DBLineEdit::focusInEvent(QFocusEvent *event)
{
    // Only the person enters a field: by Tab, a click or a shortcut. Focus
    // the window hands on by itself (a page of tabs shown, the window coming
    // back) changes nothing.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        emit entered();
        break;
    default:
        break;
    }
    QLineEdit::focusInEvent(event);
    // Now that the control has the focus, textFor gives the typing form (for example "1234,56"
    // instead of "R$ 1.234,56"). Pending text is kept as typed.
    if (!m_pending)
        showValue();
    // Typing starts at the first blank of an empty masked field, wherever it
    // was clicked; reached by the keyboard, the whole text is selected.
    if (!inputMask().isEmpty() && onlyLiterals(QLineEdit::text()))
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && onlyLiterals(QLineEdit::text()))
                setCursorPosition(0);
        });
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void DBLineEdit::focusOutEvent(QFocusEvent *event)
{
    const bool leaving = leavesTheControl(event->reason());
    // If commit fails, the base class still handles the focus loss. The focus is then taken back
    // with OtherFocusReason, which emits no entered(). No exited() is emitted, and the text stays
    // for correcting.
    if (leaving && !commit()) {
        QLineEdit::focusOutEvent(event);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit::focusOutEvent(event);
    // After leaving, the value is shown in its display form.
    if (!m_pending)
        showValue();
    if (leaving)
        emit exited();
}

// --- DBEdit ---

namespace {

// The shape of a number being typed, without throwing keys away: a letter
// typed by mistake ("3O,00" for "30,00") stays in the field and is refused
// with a message when the field is left, instead of silently giving 3,00.
class FormaDeNumero : public QRegularExpressionValidator
{
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;

    State validate(QString &input, int &pos) const override
    {
        const State s = QRegularExpressionValidator::validate(input, pos);
        // No key is ever rejected. A wrong number stays in the field as Intermediate, and
        // DBEdit::parse later refuses it through fieldValue.
        return s == Invalid ? Intermediate : s;
    }
};

} // namespace

void prepareLineEdit(QLineEdit *edit, const FieldDef &field)
{
    auto numbers = [edit](const QString &pattern) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The validator is parented to the edit, which owns it.
        edit->setValidator(new FormaDeNumero(QRegularExpression(pattern), edit));
    };
    switch (field.kind) {
    case FieldKind::Date:
        edit->setInputMask(QStringLiteral("99/99/9999;_"));
        break;
    case FieldKind::Integer:
        // The pattern allows an optional minus sign, then digits and the dots of thousands.
        numbers(QStringLiteral("^-?[0-9.]*$"));
        break;
    case FieldKind::Double:
    case FieldKind::Float:
        // Amounts allow at most two decimals after the comma; other numbers allow any number.
        numbers(field.currency ? QStringLiteral("^-?[0-9.]*(,[0-9]{0,2})?$")
                               : QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
        break;
    case FieldKind::Blob:
        edit->setReadOnly(true);
        break;
    case FieldKind::Text:
    case FieldKind::Memo:
        if (!field.mask.isEmpty())
            edit->setInputMask(field.mask.contains(u';') ? field.mask
                                                         : field.mask + QStringLiteral(";_"));
        else if (field.size > 0)
            edit->setMaxLength(field.size);
        break;
    }
}

namespace {

bool isText(const FieldDef &f)
{
    return f.kind == FieldKind::Text || f.kind == FieldKind::Memo;
}

const FieldDef &editable(const Dataset *dataset, const QString &column, const char *control)
{
    const FieldDef &f = boundField(dataset, column, control);
    // A picture column is refused outright here, instead of showing as the read-only edit that
    // prepareLineEdit would make.
    if (f.kind == FieldKind::Blob)
        qFatal("%s bound to column '%s' of dataset %s, which holds a picture", control,
               qPrintable(column), qPrintable(dataset->objectName()));
    return f;
}

FieldDef dateKind(const Dataset *dataset, const QString &column)
{
    const FieldDef &f = boundField(dataset, column, "DBDateEdit");
    if (f.kind != FieldKind::Date)
        qFatal("DBDateEdit bound to column '%s' of dataset %s, which is no date",
               qPrintable(column), qPrintable(dataset->objectName()));
    return f;
}

FieldDef amountKind(const Dataset *dataset, const QString &column)
{
    FieldDef f = boundField(dataset, column, "DBMoneyEdit");
    if (f.kind != FieldKind::Double && f.kind != FieldKind::Float)
        qFatal("DBMoneyEdit bound to column '%s' of dataset %s, which is no floating-point "
               "number",
               qPrintable(column), qPrintable(dataset->objectName()));
    // Only this copy is marked as currency, which gives the currency formats and the two-decimal
    // validator. The dataset's own FieldDef stays as it was.
    f.currency = true;
    return f;
}

} // namespace

DBEdit::DBEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : DBEdit(dataset, column, editable(dataset, column, "DBEdit"), parent)
{
}

DBEdit::DBEdit(Dataset *dataset, const QString &column, const FieldDef &kind, QWidget *parent)
    : DBLineEdit(dataset, column, parent), m_kind(kind)
{
    prepareLineEdit(this, m_kind);
    // load() is called here rather than in DBLineEdit's constructor; from there it would reach the
    // pure virtual textFor.
    load();
}

DBLineEdit::Parse DBEdit::parse(QVariant *value) const
{
    if (isText(m_kind)) {
        // Unmasked text is stored as typed, and an empty field stores an empty string rather than
        // null.
        if (inputMask().isEmpty()) {
            *value = text();
            return Parse::Value;
        }
        if (onlyLiterals(text())) {
            *value = QVariant();
            return Parse::Value;
        }
        // A partly filled mask is Incomplete, which leaves it pending in typed() and refused in
        // commit().
        if (!hasAcceptableInput())
            return Parse::Incomplete;
        if (isMonthYearMask(inputMask()) && !isMonth(text()))
            return Parse::Invalid;
        *value = text();
        return Parse::Value;
    }
    if (m_kind.kind == FieldKind::Date) {
        // A date is null when blank and Incomplete when partly typed; otherwise fieldValue
        // decides, so "31/02/2024" comes back Invalid.
        if (onlyLiterals(text())) {
            *value = QVariant();
            return Parse::Value;
        }
        if (!hasAcceptableInput())
            return Parse::Incomplete;
    }
    // With no message asked for, fieldValue only converts; a conversion that fails gives Invalid.
    return fieldValue(m_kind, text(), value, nullptr) ? Parse::Value : Parse::Invalid;
}

QString DBEdit::textFor(const QVariant &value) const
{
    if (isText(m_kind))
        return value.isNull() ? QString() : value.toString();
    // The form depends on the focus, which is why the focus handlers show the value again.
    return fieldText(m_kind, value, hasFocus() ? TextUse::Typing : TextUse::Display);
}

QString DBEdit::refusal() const
{
    // Masked text reaches refusal() complete only when it fails the month check, so a complete
    // "13/2026" gets the month message. Any other text gets the incomplete-field message.
    if (isText(m_kind) && isMonthYearMask(inputMask()) && hasAcceptableInput())
        return QStringLiteral("\"%1\" não é um mês válido.\r"
                              "Digite mês e ano, como em 03/2024, ou deixe o campo vazio.")
            .arg(displayText());
    if (isText(m_kind))
        return QStringLiteral("O campo está incompleto: \"%1\".\r"
                              "Preencha-o por inteiro ou deixe-o vazio.")
            .arg(displayText());
    QVariant ignored;
    QString message;
    // For numbers and dates, the message comes from the same conversion that failed.
    fieldValue(m_kind, displayText(), &ignored, &message);
    return message;
}

DBDateEdit::DBDateEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : DBEdit(dataset, column, dateKind(dataset, column), parent)
{
}

DBMoneyEdit::DBMoneyEdit(Dataset *dataset, const QString &column, QWidget *parent)
    : DBEdit(dataset, column, amountKind(dataset, column), parent)
{
}

DBSenha::DBSenha(Dataset *dataset, const QString &column, Cifra cifra, QWidget *parent)
    : QLineEdit(parent), DataLink(dataset, column, "DBSenha"), m_cifra(std::move(cifra))
{
    setEchoMode(QLineEdit::Password);
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Only typed text is pending. Emptying the field leaves the stored password alone. If the
        // dataset will not go into editing, load() clears the field and the pending flag.
        m_pendente = !text().isEmpty();
        if (!beginEditing())
            load();
    });
    follow(this);
}

bool DBSenha::commit()
{
    if (!m_pendente)
        return true;
    QString erro;
    const QString guardada = m_cifra(text(), &erro);
    // An empty result from the Cifra means failure, with its reason in erro.
    if (guardada.isEmpty()) {
        Mensagens::informar(erro);
        return false;
    }
    if (!write(guardada)) {
        Mensagens::informar(dataset()->lastError());
        return false;
    }
    m_pendente = false;
    return true;
}

void DBSenha::load()
{
    m_pendente = false;
    // The field is emptied for every row shown, so the stored form never appears.
    clear();
}

void DBSenha::focusOutEvent(QFocusEvent *event)
{
    // Not when a message box or a list takes the focus for a moment.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        commit();
    QLineEdit::focusOutEvent(event);
}

} // namespace navelo
