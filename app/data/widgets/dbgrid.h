#pragma once

#include "dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace navelo {

// The rows of a dataset as a table model. Rows are read only when shown, so
// a grid over fifty thousand members costs what the visible rows cost; the
// current row shows the values being edited.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString name;
        QString title = {};    // the column's own title when empty
        bool readOnly = false; // kept even when the grid edits
    };
    // Colour of a whole row; an invalid colour leaves the row as it is.
    using RowColour = std::function<QColor(const Dataset &dataset, int row)>;

    DatasetModel(Dataset *dataset, const QList<Column> &columns, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset.data(); }
    const QList<Column> &columns() const { return m_columns; }
    void setEditable(bool editable) { m_editable = editable; }
    void setRowColour(RowColour hook);

    // The model row that shows the dataset's current row: while a row is
    // being inserted, an extra last row shows it until it is saved.
    int currentRow() const;
    bool isInsertRow(int row) const { return m_inserting && row == m_count; }
    // True while rows are being added or taken away (the views then move
    // their selection by themselves).
    bool changingRows() const { return m_changing; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void rowChanged(int row);
    void followState();
    QVariant valueIn(int row, const QString &name) const;
    QString textIn(int row, const QString &name) const;

    QPointer<Dataset> m_dataset;
    QList<Column> m_columns;
    bool m_editable = false;
    RowColour m_rowColour;
    int m_count = 0;          // stored rows announced to the views
    bool m_inserting = false; // an extra last row shows the row being inserted
    bool m_changing = false;
};

// A grid over a dataset: one row per record, titled columns, clicking a row
// makes it the dataset's current row. When the dataset cannot move (a
// pending change that cannot be saved), the error is shown and the grid
// goes back to the current row. Read-only unless setEditable(true).
class DBGrid : public QTableView
{
    Q_OBJECT

public:
    using Column = DatasetModel::Column;

    // With no columns, every column but pictures, in the dataset's order.
    explicit DBGrid(Dataset *dataset, const QList<Column> &columns = {}, QWidget *parent = nullptr);

    DatasetModel *datasetModel() const { return m_model; }
    void setEditable(bool editable);
    // Paints every row whose `column` holds one of the values in its colour.
    void colourRowsBy(const QString &column, const QHash<QString, QColor> &colours);
    void setRowColour(DatasetModel::RowColour hook);
    // Narrows the text columns, each in proportion to what it has beyond its
    // title, so that all columns show without scrolling sideways when they
    // can. Call it once the grid has its size (a screen being shown).
    void fitColumns();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool moveDataset(int row);
    void rowClicked(const QModelIndex &current);
    void showCurrent();

    QPointer<Dataset> m_dataset;
    DatasetModel *m_model;
    bool m_following = false;
};

} // namespace navelo
