#include "dblookup.h"

#include "dataset.h"
#include "kiticons.h"
#include "mensagens.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace navelo {

namespace {

// The rows of a reference dataset as one list (text shown, id as user data),
// shared by every lookup list over that dataset and column: nothing is copied,
// and a member move costs one search for the id, not a reload.
class ListaReferencia : public QAbstractListModel
{
public:
    static ListaReferencia *de(Dataset *list, const QString &column)
    {
        const QString name = QStringLiteral("lista:") + column.toLower();
        if (auto *shared = list->findChild<ListaReferencia *>(name, Qt::FindDirectChildrenOnly))
            return shared;
        return new ListaReferencia(list, column, name);
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_count;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_count)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_list->displayTextAt(index.row(), m_column);
        if (role == Qt::UserRole)
            return m_list->idAt(index.row());
        return {};
    }

private:
    ListaReferencia(Dataset *list, const QString &column, const QString &name)
        : QAbstractListModel(list), m_list(list), m_column(column)
    {
        setObjectName(name);
        m_count = list->isOpen() ? list->recordCount() : 0;
        connect(list, &Dataset::rowsReset, this, [this] {
            beginResetModel();
            m_count = m_list->isOpen() ? m_list->recordCount() : 0;
            endResetModel();
        });
        connect(list, &Dataset::rowInserted, this, [this](int row) {
            beginInsertRows({}, row, row);
            ++m_count;
            endInsertRows();
        });
        connect(list, &Dataset::rowRemoved, this, [this](int row) {
            beginRemoveRows({}, row, row);
            --m_count;
            endRemoveRows();
        });
        connect(list, &Dataset::rowUpdated, this, [this](int row) {
            if (row >= 0 && row < m_count)
                emit dataChanged(index(row), index(row));
        });
    }

    Dataset *m_list;
    QString m_column;
    int m_count = 0;
};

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
        QAbstractItemModel *model = ListaReferencia::de(m_list, listColumn);
        m_combo->setModel(model);
        // The combo picks a row of its own when rows arrive in an empty list;
        // the bound column decides what it shows.
        connect(model, &QAbstractItemModel::modelReset, this, &DBLookupCombo::load);
        connect(model, &QAbstractItemModel::rowsInserted, this, &DBLookupCombo::load);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &DBLookupCombo::load);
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
    if (m_list && m_list->isOpen() && !m_list->refresh())
        Mensagens::informar(m_list->lastError());
    load();
}

void DBLookupCombo::load()
{
    const QVariant value = current();
    const int index = value.isNull() || !m_list ? -1 : m_list->rowOf(value.toInt());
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
