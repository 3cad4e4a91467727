#pragma once

#include "dataset.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace navelo {

// The column `column` of `dataset`, for a control, grid or list being bound
// to it. A dataset that is null or lacks the column is a mistake in the
// screen: the program stops at once with the control, dataset and column
// named, so that it shows on the first test or start instead of as a dead
// control.
const FieldDef &boundField(const Dataset *dataset, const QString &column, const char *control);

// Shows, through Mensagens, the rows of `dataset` that could not be read
// (Dataset::fetchFailed), once per dataset however many controls show it.
// Every control and grid of the kit calls it; the message waits for the
// event loop, so that no box opens in the middle of painting.
void reportFetchFailures(Dataset *dataset);

// What every data-aware control shares: the dataset and the column it shows.
// The control repaints itself from the current row whenever the dataset moves,
// changes state or changes the column, except while it is writing what the
// person typed (so the cursor stays where it was). Binding to a column the
// dataset does not have stops the program (boundField).
class DataLink
{
public:
    // `control` names the control's class in the message of a bad binding.
    DataLink(Dataset *dataset, const QString &column, const char *control = "data control");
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
