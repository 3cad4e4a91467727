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
    auto *b = new QToolButton(parent);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

DBLookupCombo::DBLookupCombo(Dataset *dataset, const QString &column, Dataset *list,
                             const QString &listColumn, QWidget *parent)
    : QWidget(parent), DataLink(dataset, column, "DBLookupCombo"), m_list(list),
      m_listColumn(listColumn), m_combo(new QComboBox(this)),
      m_add(smallButton(kit::addIcon(), QStringLiteral("Incluir na tabela"), this)),
      m_clear(smallButton(kit::clearIcon(), QStringLiteral("Limpar"), this))
{
    boundField(list, listColumn, "DBLookupCombo (list)");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_combo, 1);
    row->addWidget(m_add);
    row->addWidget(m_clear);
    m_add->hide();
    setFocusProxy(m_combo);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(8);
    m_combo->installEventFilter(this);

    connect(m_combo, &QComboBox::activated, this, &DBLookupCombo::choose);
    connect(m_add, &QToolButton::clicked, this, &DBLookupCombo::add);
    connect(m_clear, &QToolButton::clicked, this, &DBLookupCombo::clear);
    if (m_list) {
        connect(m_list, &Dataset::rowsReset, this, &DBLookupCombo::reload);
        connect(m_list, &Dataset::rowInserted, this, &DBLookupCombo::reload);
        connect(m_list, &Dataset::rowRemoved, this, &DBLookupCombo::reload);
        connect(m_list, &Dataset::rowUpdated, this, &DBLookupCombo::reload);
    }
    follow(this);
    reload();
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
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    if (m_list && m_list->isOpen()) {
        const int count = m_list->recordCount();
        for (int row = 0; row < count; ++row)
            m_combo->addItem(m_list->displayTextAt(row, m_listColumn), m_list->idAt(row));
    }
    load();
}

void DBLookupCombo::load()
{
    const QVariant value = current();
    const int index = value.isNull() ? -1 : m_combo->findData(value.toInt());
    if (index != m_combo->currentIndex()) {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(index);
    }
}

void DBLookupCombo::choose(int index)
{
    const QVariant id = m_combo->itemData(index);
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
    // The rows just added must be offered; when they cannot be read, say so.
    if (m_list && m_list->isOpen() && !m_list->refresh())
        Mensagens::informar(m_list->lastError());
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
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit exited();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace navelo
