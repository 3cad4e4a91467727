#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace navelo {

enum class FieldKind
{
    Integer,
    Text,
    Date,
    Double,
    Float,
    Memo,
    Blob
};

// One column of a dataset as the screens see it: stored columns come from the
// table, computed ones (names of linked rows, totals) from the data module.
struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;          // text columns: the most characters it takes
    bool required = false; // NOT NULL: refused empty on save
    QString mask;          // input mask (Qt syntax); literals are stored with the text
    bool currency = false; // shown as "R$ 1.234,56"
    QString title;         // grid column title; the name when empty
    bool computed = false;
};

// A table (or a member's slice of it) with a current row, as the office's
// screens use it: browse, edit or insert one row at a time, post or cancel.
//
// Only the ordered list of keys is read on open; rows are fetched in pages as
// they are shown, so opening and scrolling cost the same for ten members or
// fifty thousand. Computed name columns come with the row from the database.
//
// Editing rules the screens rely on:
//  - edit() on a dataset without rows starts a new row;
//  - moving (first/next/locate/a grid click) saves a pending change first, or
//    drops the edit when nothing changed; when that save fails the move does
//    not happen and lastError() says why;
//  - post() refuses an empty required column with
//    "Field '<column>' must have a value" and stays in its state;
//  - a statement the server refuses leaves lastError() in Portuguese, with
//    the server's own words last.
class Dataset : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dataset)

public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };
    Q_ENUM(State)

    // Reads a column of the row being computed.
    using Getter = std::function<QVariant(const QString &)>;
    using Calculator = std::function<QVariant(const Getter &)>;

    Dataset(const QString &name, const QString &table, QObject *parent = nullptr);
    ~Dataset() override;

    // --- definition (before open) ---
    void setConnectionName(const QString &name);
    QString connectionName() const;
    QString table() const;
    void addField(const FieldDef &field);
    // Order of the rows (ascending); empty: table order (by key).
    void setOrder(const QStringList &columns);
    // A name looked up in the database: `expression` is a scalar SQL
    // expression over the row's columns, written with the alias "t"
    // ("(select cidade from cidade where id = t.cidade)"). No row gives "".
    void addLookup(const QString &name, int size, const QString &expression,
                   const QStringList &sources);
    // A value worked out from the row itself (group names, totals).
    void addCalculated(const QString &name, FieldKind kind, int size, Calculator calc);
    // Detail of another dataset: shows only the rows whose `linkColumn`
    // equals the master's current id, follows the master as it moves and
    // gives new rows that id.
    void setMaster(Dataset *master, const QString &linkColumn);
    Dataset *master() const;
    // Runs just before a row is written; may change its values.
    void setBeforePost(std::function<void(Dataset &)> hook);
    // Runs before a row is written (`excluindo` false) or deleted (true): a
    // text refuses it and becomes lastError(); an empty text lets it go on.
    void setGuarda(std::function<QString(Dataset &, bool excluindo)> guarda);

    // --- life ---
    bool open();
    void close();
    bool isOpen() const;
    // Reads the keys again (keeping the current row when it still exists).
    bool refresh();
    QString lastError() const;
    // The required column a refused post() found empty; empty otherwise.
    QString lastMissingColumn() const;

    // --- position ---
    int recordCount() const;
    int recNo() const; // 0-based index of the current row; -1 when empty
    bool isEmpty() const;
    bool bof() const;
    bool eof() const;
    bool first();
    bool prior();
    bool next();
    bool last();
    bool moveTo(int row);
    // By key; a key not read yet (a row another station added) reads the keys
    // again first. False when there is no such row or a pending change cannot be saved.
    bool locate(int id);
    int rowOf(int id) const; // the row holding key `id`; -1 when none
    int currentId() const;

    // --- editing ---
    State state() const;
    bool canModify() const;
    bool insert();
    bool edit();
    bool post();
    void cancel();
    bool remove();
    bool isModified() const;
    // Saves a pending change, or drops an unchanged edit. False when saving failed.
    bool checkBrowseMode();

    // --- values ---
    const QVector<FieldDef> &fields() const;
    int fieldIndex(const QString &name) const; // -1 when unknown
    const FieldDef *field(const QString &name) const;
    // The current row (or the row being edited).
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const;
    // Changes the row being edited; puts the dataset into editing first when
    // browsing. Empty strings are stored as NULL; text given for a date or
    // number column is read the Brazilian way ("05/03/2024", "12,5",
    // "R$ 1.234,56") and refused, with lastError() in Portuguese, when it is
    // no value of that kind.
    bool setValue(const QString &name, const QVariant &value);
    // Any row, for grids: fetched on demand with its neighbours.
    QVariant valueAt(int row, const QString &name) const;
    int idAt(int row) const;

    // Text as shown on screen: dates dd/mm/yyyy, money as currency.
    QString displayText(const QString &name) const;
    QString displayTextAt(int row, const QString &name) const;

signals:
    void currentChanged(); // another row became current
    void stateChanged(navelo::Dataset::State state);
    void valueChanged(const QString &name); // a value of the current row changed
    void rowsReset();                       // the list of rows was read again
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);
    // Rows to show could not be read (a page for a grid, a detail's rows
    // after the master moved); `message` is in Portuguese. Said once until
    // a read succeeds again.
    void fetchFailed(const QString &message);

private:
    struct Private;
    Private *d;
};

} // namespace navelo
