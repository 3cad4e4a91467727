/*
 * Three widgets that are each also a DataLink: a radio group storing a code per option, a check
 * box storing "S" or "N", and an editable combo storing text. Each constructor does the same three
 * things in order. It connects the widget's user signal to a write through DataLink. It calls
 * follow so that dataset changes call load(). It then calls load() once to show the current row.
 * When the dataset refuses a write, each widget reloads the column, so it goes back to what the
 * dataset holds.
 */
#include "dbchoice.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace navelo {

DBRadioGroup::DBRadioGroup(Dataset *dataset, const QString &column, const QString &title,
                           const QList<Choice> &choices, int columns, QWidget *parent)
    : QGroupBox(title, parent), DataLink(dataset, column, "DBRadioGroup"), m_choices(choices),
      m_group(new QButtonGroup(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    // This is the ceiling of choices divided by columns, with columns taken as at least 1. For
    // example, 5 choices in 2 columns gives (5 + 1) / 2 = 3: buttons 0–2 fill column 0 and buttons
    // 3–4 fill column 1, at row i % 3 and column i / 3.
    const int perColumn = (int(choices.size()) + qMax(1, columns) - 1) / qMax(1, columns);
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices[i].first, this);
        // The button id is the option's index in m_choices; choose() and load() rely on this.
        m_group->addButton(button, i);
        grid->addWidget(button, i % qMax(1, perColumn), i / qMax(1, perColumn));
    }
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::choose);
    follow(this);
    load();
}

QRadioButton *DBRadioGroup::option(const QString &code) const
{
    for (int i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].second == code)
            return static_cast<QRadioButton *>(m_group->button(i));
    return nullptr;
}

void DBRadioGroup::choose(int index)
{
    // value() gives an empty pair for an index out of range, so the code written is then empty.
    const QString code = m_choices.value(index).second;
    if (!write(code)) {
        // After a refused write, the checks go back to the code the dataset still holds.
        load();
        return;
    }
    emit picked(code);
}

void DBRadioGroup::load()
{
    const QVariant value = current();
    const QString code = value.isNull() ? QString() : value.toString();
    int index = -1;
    for (int i = 0; i < m_choices.size(); ++i)
        if (!code.isEmpty() && m_choices[i].second == code)
            index = i;
    if (index >= 0) {
        m_group->button(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it to clear.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

DBCheckBox::DBCheckBox(Dataset *dataset, const QString &column, const QString &caption,
                       QWidget *parent)
    : QCheckBox(caption, parent), DataLink(dataset, column, "DBCheckBox")
{
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::toggledByHand);
    follow(this);
    load();
}

void DBCheckBox::toggledByHand(bool checked)
{
    // Only a click reaches here, so a column shown unchecked because it is empty stays empty until
    // the person clicks.
    if (!write(checked ? QStringLiteral("S") : QStringLiteral("N")))
        load();
}

void DBCheckBox::load()
{
    // Any value but "S" shows unchecked, including null, "N" or anything else.
    setChecked(current().toString() == QStringLiteral("S"));
}

} // namespace navelo

namespace navelo {

DBComboBox::DBComboBox(Dataset *dataset, const QString &column, const QStringList &texts,
                       QWidget *parent)
    : QComboBox(parent), DataLink(dataset, column)
{
    setEditable(true);
    // Typed text is never added to the list of offered texts.
    setInsertPolicy(QComboBox::NoInsert);
    // What is typed is stored as typed: completing inline would turn "Lago"
    // into "Lagoa" as the last letter is typed. The list is a click away.
    setCompleter(nullptr);
    addItems(texts);
    // The typed length is capped only when the column declares a positive size.
    if (const FieldDef *f = field(); f && f->size > 0)
        lineEdit()->setMaxLength(f->size);
    // activated is a pick from the list and textEdited is typing; both go to store().
    // setEditText() in load() emits no textEdited, so showing a row writes nothing back.
    connect(this, &QComboBox::activated, this, [this](int index) { store(itemText(index)); });
    connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::store);
    follow(this);
    load();
}

void DBComboBox::store(const QString &text)
{
    if (!write(text))
        load();
}

void DBComboBox::load()
{
    const QString text = current().toString();
    // When the text already matches, nothing is reset; this keeps the cursor where it is.
    if (currentText() != text) {
        const QSignalBlocker block(this);
        // findText gives -1 for a text not in the list, which clears the selection. setEditText
        // then still shows the exact stored text.
        setCurrentIndex(findText(text));
        setEditText(text);
    }
}

void DBComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    const auto reason = event->reason();
    // Popups and message boxes take the focus only for a moment. Nothing is written here, because
    // store() has already written each edit.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit exited();
}

} // namespace navelo
