/*
 * Binds a combo box of reference rows to an integer column. The combo uses the ListaEscolha as its
 * model; load selects the row whose id the column holds, and choose writes the chosen item's data
 * back. The add button runs the screen given to setAddScreen and then rereads the list; the clear
 * button empties the column. An event filter turns a real loss of the combo's focus into the
 * exited signal.
 */
#include "dblookup.h"

#include "dataset.h"
#include "kiticons.h"
#include "mensagens.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace navelo {

namespace {

QToolButton *smallButton(const QIcon &icon, const QString &tip, QWidget *parent)
{
    // Auto-raised and never taking focus, so clicking it leaves the keyboard focus in the combo.
    auto *b = new QToolButton(parent);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The shared list of a reference dataset's column, once the column is known
// to be there.
ListaEscolha *referenceList(Dataset *list, const QString &listColumn)
{
    boundField(list, listColumn, "DBLookupCombo (list)");
    return ListaReferencia::de(list, listColumn);
}

} // namespace

DBLookupCombo::DBLookupCombo(Dataset *dataset, const QString &column, Dataset *list,
                             const QString &listColumn, QWidget *parent)
    : DBLookupCombo(dataset, column, referenceList(list, listColumn), parent)
{
}

DBLookupCombo::DBLookupCombo(Dataset *dataset, const QString &column, ListaEscolha *list,
                             QWidget *parent)
    : QWidget(parent), DataLink(dataset, column, "DBLookupCombo"), m_list(list),
      m_combo(new QComboBox(this)),
      m_add(smallButton(kit::addIcon(), QStringLiteral("Incluir na tabela"), this)),
      m_clear(smallButton(kit::clearIcon(), QStringLiteral("Limpar"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_combo, 1);
    row->addWidget(m_add);
    row->addWidget(m_clear);
    // Stays hidden until setAddScreen gives a screen to open.
    m_add->hide();
    // Focus given to the whole control, by Tab or by a label's buddy, lands in the combo.
    setFocusProxy(m_combo);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(8);
    // Lets eventFilter see the combo's focus leaving.
    m_combo->installEventFilter(this);

    // activated is sent only on the user's choice, so the index set by load never reaches choose.
    connect(m_combo, &QComboBox::activated, this, &DBLookupCombo::choose);
    connect(m_add, &QToolButton::clicked, this, &DBLookupCombo::add);
    connect(m_clear, &QToolButton::clicked, this, &DBLookupCombo::clear);
    // With no list the combo stays empty and load always selects -1.
    if (m_list) {
        m_combo->setModel(m_list);
        // The combo picks a row of its own when rows arrive in an empty list;
        // the bound column decides what it shows.
        connect(m_list, &QAbstractItemModel::modelReset, this, &DBLookupCombo::load);
        connect(m_list, &QAbstractItemModel::rowsInserted, this, &DBLookupCombo::load);
        connect(m_list, &QAbstractItemModel::rowsRemoved, this, &DBLookupCombo::load);
    }
    follow(this);
    load();
}

void DBLookupCombo::setAddScreen(std::function<void()> openScreen)
{
    m_openScreen = std::move(openScreen);
    m_add->setVisible(bool(m_openScreen));
}

void DBLookupCombo::setClearButtonVisible(bool visible)
{
    m_clear->setVisible(visible);
}

void DBLookupCombo::reload()
{
    // The rows just added must be offered; when they cannot be read, say so.
    if (m_list && !m_list->reler())
        Mensagens::informar(m_list->erro());
    load();
}

void DBLookupCombo::load()
{
    const QVariant value = current();
    // A null value or no list gives -1, an empty selection; otherwise linhaDe turns the stored id
    // into the list's row, e.g. a column holding 7 selects the row whose id is 7.
    const int index = value.isNull() || !m_list ? -1 : m_list->linhaDe(value.toInt());
    if (index != m_combo->currentIndex()) {
        // Blocks the combo's signals so this change of index is not taken as a choice.
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(index);
    }
}

void DBLookupCombo::choose(int index)
{
    const QVariant id = m_combo->itemData(index);
    // An item with no data, or a value the dataset refuses, reloads so the combo goes back to the
    // stored value; picked is emitted only after a write succeeds.
    if (!id.isValid() || !write(id.toInt())) {
        load();
        return;
    }
    emit picked(id.toInt());
}

void DBLookupCombo::add()
{
    if (!m_openScreen)
        return;
    m_openScreen();
    // The screen is modal, so reload runs once it closes and offers any rows it added.
    reload();
}

void DBLookupCombo::clear()
{
    if (beginEditing())
        write(QVariant());
    load();
}

bool DBLookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing focus to another window or to a popup, such as the combo's own drop-down, is not
        // leaving the control, so exited is not sent.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit exited();
    }
    // The event is not consumed; the combo still handles its own focus-out.
    return QWidget::eventFilter(watched, event);
}

} // namespace navelo
