#pragma once

#include "dataset.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace navelo {

// What every data-aware control shares: the dataset and the column it shows.
// The control repaints itself from the current row whenever the dataset moves,
// changes state or changes the column, except while it is writing what the
// person typed (so the cursor stays where it was).
class DataLink
{
public:
    DataLink(Dataset *dataset, const QString &column);
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    Dataset *dataset() const;
    QString column() const { return m_column; }
    const FieldDef *field() const;

    // Gives the dataset what the control still holds and has not written
    // (a date half typed). False, after a message, when that is no value;
    // the text stays in the control.
    virtual bool commit() { return true; }

    // The data control of `dataset` that has the focus (or holds it in one
    // of its parts); null when there is none.
    static DataLink *focused(const Dataset *dataset);

protected:
    // Connects the dataset's signals to load(); `context` is the control.
    void follow(QObject *context);
    // Shows the column of the current row.
    virtual void load() = 0;

    // The column in the current row (or the row being edited); null when
    // the dataset is closed or has no row.
    QVariant current() const;
    // Writes a value the person gave; puts the dataset into editing first.
    bool write(const QVariant &value);
    // Puts the dataset into editing without changing the column.
    bool beginEditing();

private:
    QPointer<Dataset> m_dataset;
    QString m_column;
    bool m_writing = false;
};

} // namespace navelo
