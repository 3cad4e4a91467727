/*
 * Shows a dataset as a table. DatasetModel presents a list of columns, or every non-picture
 * column, over the dataset and keeps its own row count in step with the dataset's signals. While
 * the dataset inserts, the model shows the new row as an extra last row. CellDelegate edits cells
 * with a line edit prepared like DBEdit and reopens a cell whose value was refused. DBGrid is the
 * view. It follows the dataset's current row into the selection (m_following) and moves the
 * dataset when the person picks a row. It ignores selection moves caused by rows coming and going,
 * which the model flags through Changing.
 */
#include "dbgrid.h"

#include "datalink.h"
#include "dataset.h"
#include "dbedit.h"
#include "formats.h"
#include "mensagens.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTimer>

namespace navelo {

namespace {

// Marks the model as moving rows for as long as it lives.
struct Changing
{
    // The earlier value is restored, not cleared, so nested uses keep the outer mark.
    // followState's Changing stays in force through the rowChanged it calls.
    explicit Changing(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Changing() { m_flag = m_was; }
    bool &m_flag;
    bool m_was;
};

bool isNumber(const FieldDef &f)
{
    return f.kind == FieldKind::Integer || f.kind == FieldKind::Double ||
           f.kind == FieldKind::Float;
}

// Starting widths in characters; the person can widen a column.
int widthInCharacters(const FieldDef &f)
{
    switch (f.kind) {
    case FieldKind::Date:
        return 11;
    case FieldKind::Integer:
        return 8;
    case FieldKind::Double:
    case FieldKind::Float:
        return f.currency ? 13 : 10;
    case FieldKind::Memo:
        return 40;
    default:
        // Text uses its declared size, clamped to 4–30: size 2 gives 4, 60 gives 30, and 0 gives
        // 4.
        return qBound(4, f.size, 30);
    }
}

// The cell editor of an editable grid: a line edit prepared for the column's
// kind ("12,5" in a number column, a date through its mask). A value the
// dataset refuses is told (by the model) and the cell opens again with what
// was typed, so nothing typed is lost.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        // A cell outside a DatasetModel column gets a plain edit with no mask or validator.
        if (const FieldDef *f = fieldOf(index))
            prepareLineEdit(edit, *f);
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<QLineEdit *>(editor);
        // Kept until the cell is committed again: the row repaints while the
        // editor opens.
        if (m_retry.isValid() && m_retry == index) {
            edit->setText(m_retryText);
            return;
        }
        // EditRole gives the typing form, for example "12,5" or "05/03/2024".
        edit->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *edit = static_cast<QLineEdit *>(editor);
        m_retry = QPersistentModelIndex();
        const FieldDef *f = fieldOf(index);
        bool taken = false;
        // A partly filled masked text is refused here, and the model is never asked, so the cell
        // reopens with it. Dates go on to the model.
        if (f && !edit->inputMask().isEmpty() && f->kind != FieldKind::Date &&
            !edit->hasAcceptableInput() && !onlyLiterals(edit->text())) {
            Mensagens::informar(QStringLiteral("O campo está incompleto: \"%1\".\r"
                                               "Preencha-o por inteiro ou deixe-o vazio.")
                                    .arg(edit->displayText()));
        } else {
            // A masked cell with nothing typed in it is written as an empty string.
            const QString text = edit->inputMask().isEmpty() || !onlyLiterals(edit->text())
                                     ? edit->text()
                                     : QString();
            // The model reports its own refusals, so no second message is shown here.
            taken = model->setData(index, text, Qt::EditRole);
        }
        if (taken)
            return;
        m_retry = index;
        m_retryText = edit->text();
        QPointer<QAbstractItemView> view = m_view;
        const QPersistentModelIndex again(index);
        // The reopen waits for the event loop, so the closing editor is gone first. The QPointer,
        // the persistent index and the view as context drop it if the view or the row has gone
        // meanwhile.
        QTimer::singleShot(0, view, [view, again] {
            if (view && again.isValid()) {
                view->setCurrentIndex(again);
                view->edit(again);
            }
        });
    }

private:
    static const FieldDef *fieldOf(const QModelIndex &index)
    {
        const auto *model = qobject_cast<const DatasetModel *>(index.model());
        // The index must belong to a DatasetModel with a dataset and a listed column; otherwise
        // this gives null.
        if (!model || !model->dataset() || index.column() >= model->columns().size())
            return nullptr;
        return model->dataset()->field(model->columns()[index.column()].name);
    }

    QAbstractItemView *m_view;
    mutable QPersistentModelIndex m_retry;
    mutable QString m_retryText;
};

} // namespace

DatasetModel::DatasetModel(Dataset *dataset, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(columns)
{
    if (!dataset)
        qFatal("DatasetModel over no dataset (null)");
    if (m_columns.isEmpty()) {
        // Default columns have no title of their own and are not read-only.
        for (const FieldDef &f : dataset->fields())
            if (f.kind != FieldKind::Blob)
                m_columns.append({f.name, QString(), false});
    }
    for (const Column &c : std::as_const(m_columns))
        boundField(dataset, c.name, "Grid column");
    reportFetchFailures(dataset);
    // The dataset tells of each change after making it; the model passes
    // it on at once, before anything can ask for the rows in between.
    m_count = dataset->isOpen() ? dataset->recordCount() : 0;
    m_inserting = dataset->state() == Dataset::State::Insert;
    connect(dataset, &Dataset::rowsReset, this, [this] {
        const Changing changing(m_changing);
        beginResetModel();
        m_count = m_dataset->isOpen() ? m_dataset->recordCount() : 0;
        m_inserting = m_dataset->state() == Dataset::State::Insert;
        endResetModel();
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        const Changing changing(m_changing);
        beginInsertRows({}, row, row);
        ++m_count;
        endInsertRows();
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        const Changing changing(m_changing);
        beginRemoveRows({}, row, row);
        --m_count;
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowUpdated, this, &DatasetModel::rowChanged);
    // valueChanged concerns only the current row, which is repainted.
    connect(dataset, &Dataset::valueChanged, this, [this] { rowChanged(currentRow()); });
    connect(dataset, &Dataset::stateChanged, this, &DatasetModel::followState);
}

// The row being inserted appears as an extra last row when the insert
// starts and goes when it ends; a saved row then arrives as rowInserted.
void DatasetModel::followState()
{
    const bool inserting = m_dataset->state() == Dataset::State::Insert;
    const Changing changing(m_changing);
    if (inserting && !m_inserting) {
        // The extra row goes just past the dataset's rows. With 10 rows, row 10 appears and
        // rowCount becomes 11.
        beginInsertRows({}, m_count, m_count);
        m_inserting = true;
        endInsertRows();
    } else if (!inserting && m_inserting) {
        beginRemoveRows({}, m_count, m_count);
        m_inserting = false;
        endRemoveRows();
    }
    // The current row is repainted in every case, inserted or not.
    rowChanged(currentRow());
}

int DatasetModel::currentRow() const
{
    if (!m_dataset)
        return -1;
    // While inserting, the current row is the extra last row, not the dataset's recNo.
    return m_inserting ? m_count : m_dataset->recNo();
}

QVariant DatasetModel::valueIn(int row, const QString &name) const
{
    // The insert row is read from the dataset's current values; the other rows are read by
    // position.
    return isInsertRow(row) ? m_dataset->value(name) : m_dataset->valueAt(row, name);
}

QString DatasetModel::textIn(int row, const QString &name) const
{
    return isInsertRow(row) ? m_dataset->displayText(name) : m_dataset->displayTextAt(row, name);
}

void DatasetModel::setRowColour(RowColour hook)
{
    m_rowColour = std::move(hook);
    // With no rows there is no range to repaint, so dataChanged is skipped.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
}

void DatasetModel::rowChanged(int row)
{
    // The current row is -1 when there is none; it is ignored, as is any row past the end.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_count + (m_inserting ? 1 : 0);
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column &c = m_columns[index.column()];
    const FieldDef *f = m_dataset->field(c.name);
    if (!f)
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        if (f->kind == FieldKind::Memo) // the whole text, on one line
            return valueIn(row, c.name).toString().replace(u'\n', u' ').remove(u'\r');
        return textIn(row, c.name);
    case Qt::ToolTipRole:
        // A memo's full text, with its line breaks, is shown in the tooltip.
        return f->kind == FieldKind::Memo ? valueIn(row, c.name) : QVariant();
    case Qt::EditRole: // as it is typed: "12,5", "05/03/2024"
        return f->kind == FieldKind::Blob
                   ? QVariant()
                   : QVariant(fieldText(*f, valueIn(row, c.name), TextUse::Typing));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumber(*f) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        // The insert row never takes the hook's colour. An invalid colour leaves the default
        // background.
        if (m_rowColour && !isInsertRow(row)) {
            const QColor colour = m_rowColour(*m_dataset, row);
            if (colour.isValid())
                return colour;
        }
        return {};
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &c = m_columns[section];
    if (!c.title.isEmpty())
        return c.title;
    const FieldDef *f = m_dataset ? m_dataset->field(c.name) : nullptr;
    // The header text comes from the column's own title first, then the field's title, then the
    // column name.
    return f && !f->title.isEmpty() ? f->title : c.name;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || !m_editable || !m_dataset || !m_dataset->canModify())
        return flags;
    const Column &c = m_columns[index.column()];
    const FieldDef *f = m_dataset->field(c.name);
    // A cell is editable only if the grid is editable and the dataset can be modified. Its field
    // must exist and must not be computed. Its column must not be read-only or named "id" in any
    // case.
    if (f && !f->computed && !c.readOnly && c.name.compare(u"id", Qt::CaseInsensitive) != 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_dataset)
        return false;
    // Editing a cell of another row first moves the dataset there; a refused move is told and
    // nothing is written.
    if (index.row() != currentRow() && !m_dataset->moveTo(index.row())) {
        Mensagens::informar(m_dataset->lastError());
        return false;
    }
    if (!m_dataset->setValue(m_columns[index.column()].name, value)) {
        Mensagens::informar(m_dataset->lastError());
        return false;
    }
    return true;
}

DBGrid::DBGrid(Dataset *dataset, const QList<Column> &columns, QWidget *parent)
    : QTableView(parent), m_dataset(dataset), m_model(new DatasetModel(dataset, columns, this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells stay read-only until setEditable(true).
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const FieldDef *f = dataset ? dataset->field(m_model->columns()[i].name) : nullptr;
        const QString title = m_model->headerData(i, Qt::Horizontal).toString();
        const int chars = f ? widthInCharacters(*f) : 10;
        // Each width is the larger of the column's characters and its title, plus 16. A date is 11
        // characters; at 7 pixels each that is 77, which beats a 30-pixel "Data" title, so the
        // column is 93.
        setColumnWidth(i, qMax(chars * charWidth, fontMetrics().horizontalAdvance(title)) + 16);
    }

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::rowClicked);
    if (dataset) {
        connect(dataset, &Dataset::currentChanged, this, &DBGrid::showCurrent);
        connect(dataset, &Dataset::rowsReset, this, &DBGrid::showCurrent);
        connect(dataset, &Dataset::rowInserted, this, &DBGrid::showCurrent);
        connect(dataset, &Dataset::rowRemoved, this, &DBGrid::showCurrent);
        connect(dataset, &Dataset::stateChanged, this, &DBGrid::showCurrent);
    }
    // The initial call selects the dataset's current row at once.
    showCurrent();
}

void DBGrid::fitColumns()
{
    const int columns = m_model->columns().size();
    QVector<int> least(columns);
    int total = 0, spare = 0;
    for (int i = 0; i < columns; ++i) {
        const int width = columnWidth(i);
        total += width;
        least[i] = width;
        const FieldDef *f = m_dataset ? m_dataset->field(m_model->columns()[i].name) : nullptr;
        // Only text and memo columns can shrink; every other column keeps its full width as its
        // least.
        if (!f || (f->kind != FieldKind::Text && f->kind != FieldKind::Memo))
            continue;
        // A masked text (a CPF) keeps room for all of it; others for a word.
        const int chars =
            f->mask.isEmpty()
                ? 8
                : int(f->mask.section(u';', 0, 0).remove(u'\\').remove(u'!').size()) + 1;
        const QString title = m_model->headerData(i, Qt::Horizontal).toString();
        // The least width is never more than the column's present width.
        least[i] = qMin(width, qMax(fontMetrics().horizontalAdvance(title),
                                    chars * fontMetrics().averageCharWidth()) +
                                   16);
        spare += width - least[i];
    }
    const int excess = total - viewport()->width();
    if (excess <= 0 || spare <= 0)
        return;
    // Each shrinkable column gives up the same share of its room above its least. With total 600,
    // viewport 500 and spare 200, keep is 0.5, so a column of 180 whose least is 100 becomes 100 +
    // 40 = 140. When the excess is at least the spare, keep is 0 and every column goes down to its
    // least.
    const double keep = qMax(0.0, 1.0 - double(excess) / spare);
    // The last column, stretched to the edge, takes a width of its own only
    // while it is not stretched.
    horizontalHeader()->setStretchLastSection(false);
    for (int i = 0; i < columns; ++i) {
        const int width = columnWidth(i);
        if (width > least[i])
            setColumnWidth(i, least[i] + int((width - least[i]) * keep));
    }
    horizontalHeader()->setStretchLastSection(true);
}

void DBGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // When editable, any key pressed on a cell starts editing it.
    setEditTriggers(editable
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

void DBGrid::colourRowsBy(const QString &column, const QHash<QString, QColor> &colours)
{
    // A missing column stops the program before the hook is set.
    boundField(m_dataset, column, "Grid row colours");
    setRowColour([column, colours](const Dataset &dataset, int row) {
        // A value with no colour in the table gives an invalid QColor, so the row keeps the
        // default background.
        return colours.value(dataset.valueAt(row, column).toString());
    });
}

void DBGrid::setRowColour(DatasetModel::RowColour hook)
{
    m_model->setRowColour(std::move(hook));
}

bool DBGrid::moveDataset(int row)
{
    // With no dataset, or when the dataset is already on that row, there is nothing to refuse.
    if (!m_dataset || row == m_model->currentRow() || m_dataset->moveTo(row))
        return true;
    Mensagens::informar(m_dataset->lastError());
    // After a refused move, the selection goes back to the dataset's row.
    showCurrent();
    return false;
}

// A click is tried on the dataset first, so that a refused move leaves the
// selection where it was instead of on the clicked row.
void DBGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && !moveDataset(at.row())) {
        // The press is accepted and not passed to QTableView, so the selection and the current
        // cell stay as they were.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DBGrid::rowClicked(const QModelIndex &current)
{
    // Rows coming and going move the selection by themselves; only the
    // person's choice of a row moves the dataset.
    if (!m_following && !m_model->changingRows() && current.isValid())
        moveDataset(current.row());
}

void DBGrid::showCurrent()
{
    if (!m_dataset)
        return;
    const int row = m_model->currentRow();
    // m_following stops rowClicked from moving the dataset back while the selection is set in
    // code.
    m_following = true;
    if (row >= 0 && row < m_model->rowCount()) {
        // The current column is kept as the row changes; column 0 is used when there is none.
        const int column = qMax(0, currentIndex().column());
        const QModelIndex target = m_model->index(row, column);
        if (currentIndex() != target)
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        scrollTo(target);
    } else {
        // With no row to show, such as a closed dataset, nothing stays selected.
        selectionModel()->clearSelection();
    }
    m_following = false;
}

} // namespace navelo
