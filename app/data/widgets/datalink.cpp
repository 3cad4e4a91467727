/*
 * Binds data controls to a dataset column. boundField checks the binding when the control is built
 * and stops the program if it is bad. reportFetchFailures connects a dataset's fetch failures to
 * Mensagens, guarded by a dynamic property. DataLink keeps a guarded pointer to the dataset and
 * the column name. follow connects the dataset's signals to the control's load(). write and
 * beginEditing raise m_writing around their dataset calls, so the signals those calls emit do not
 * reload the control while the person types. focused walks up from the focus widget to find a
 * dataset's link.
 */
#include "datalink.h"

#include "dataset.h"
#include "mensagens.h"

#include <QApplication>
#include <QWidget>

namespace navelo {

const FieldDef &boundField(const Dataset *dataset, const QString &column, const char *control)
{
    if (!dataset)
        qFatal("%s bound to column '%s' of no dataset (null)", control, qPrintable(column));
    const FieldDef *f = dataset->field(column);
    if (!f)
        qFatal("%s bound to column '%s', which dataset %s (table %s) does not have", control,
               qPrintable(column), qPrintable(dataset->objectName()), qPrintable(dataset->table()));
    return *f;
}

void reportFetchFailures(Dataset *dataset)
{
    // The marker lives on the dataset itself, so every control and grid over that dataset sees it,
    // and it goes away with the dataset.
    static const char *const kReported = "navelo_fetchFailuresReported";
    if (!dataset || dataset->property(kReported).toBool())
        return;
    dataset->setProperty(kReported, true);
    // With the dataset as the context, the connection ends when the dataset is destroyed.
    QObject::connect(dataset, &Dataset::fetchFailed, dataset, &Mensagens::informar,
                     Qt::QueuedConnection);
}

DataLink::DataLink(Dataset *dataset, const QString &column, const char *control)
    : m_dataset(dataset), m_column(column)
{
    // The result is thrown away; the call is made only for its check. field() looks the column up
    // again each time, because the dataset may be gone by then.
    boundField(dataset, column, control);
}

DataLink::~DataLink() = default;

Dataset *DataLink::dataset() const
{
    return m_dataset.data();
}

const FieldDef *DataLink::field() const
{
    // The QPointer turns null once the dataset is destroyed, so field() then gives null.
    return m_dataset ? m_dataset->field(m_column) : nullptr;
}

DataLink *DataLink::focused(const Dataset *dataset)
{
    // DataLink is not a QObject, so dynamic_cast finds it as the widget's second base. Climbing
    // the parents finds a control through its parts, such as the line edit inside a DBComboBox.
    // The climb stops at the window, so a link in an owning window is never taken.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto *link = dynamic_cast<DataLink *>(w);
        if (link && link->dataset() == dataset)
            return link;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void DataLink::follow(QObject *context)
{
    if (!m_dataset)
        return;
    reportFetchFailures(m_dataset);
    auto reload = [this] {
        // Signals emitted during write or beginEditing find m_writing set and leave the control as
        // the person left it.
        if (!m_writing)
            load();
    };
    QObject::connect(m_dataset, &Dataset::currentChanged, context, reload);
    QObject::connect(m_dataset, &Dataset::stateChanged, context, reload);
    QObject::connect(m_dataset, &Dataset::rowsReset, context, reload);
    QObject::connect(m_dataset, &Dataset::valueChanged, context, [this](const QString &name) {
        // The column name matches regardless of case: a change to "NOME" reloads a control bound
        // to "nome".
        if (!m_writing && name.compare(m_column, Qt::CaseInsensitive) == 0)
            load();
    });
    // Not guarded by m_writing. By the time destroyed is emitted the QPointer is already cleared,
    // so current() gives a null value and the control shows empty.
    QObject::connect(m_dataset, &QObject::destroyed, context, [this] { load(); });
}

QVariant DataLink::current() const
{
    if (!m_dataset || !m_dataset->isOpen())
        return {};
    const auto state = m_dataset->state();
    // An empty dataset in Insert state still has the row being typed, so its value is read.
    if (m_dataset->isEmpty() && state != Dataset::State::Insert)
        return {};
    return m_dataset->value(m_column);
}

bool DataLink::write(const QVariant &value)
{
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    m_writing = true;
    const bool ok = m_dataset->setValue(m_column, value);
    m_writing = false;
    return ok;
}

bool DataLink::beginEditing()
{
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    m_writing = true;
    const bool ok = m_dataset->edit();
    m_writing = false;
    return ok;
}

} // namespace navelo
