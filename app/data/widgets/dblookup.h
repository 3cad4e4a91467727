#pragma once

#include "datalink.h"
#include "listas.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QToolButton;

namespace navelo {

// A drop-down list bound to an integer column: it shows a text column of a
// reference dataset (or the rows of a query) and stores the chosen row's
// `id`. Beside it, an add button (when the screen gives one) opens the
// reference table's screen and then offers the new rows, and a clear button
// puts the record into editing and empties the column.
class DBLookupCombo : public QWidget, public DataLink
{
    Q_OBJECT

public:
    DBLookupCombo(Dataset *dataset, const QString &column, Dataset *list, const QString &listColumn,
                  QWidget *parent = nullptr);
    // Over a list of its own kind (the rows of a query, ListaConsulta).
    DBLookupCombo(Dataset *dataset, const QString &column, ListaEscolha *list,
                  QWidget *parent = nullptr);

    // Shows the add button; `openScreen` opens the table's screen modally.
    void setAddScreen(std::function<void()> openScreen);
    void setClearButtonVisible(bool visible);

    QComboBox *comboBox() const { return m_combo; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *clearButton() const { return m_clear; }

    ListaEscolha *list() const { return m_list; }

    // Reads the reference rows again (after a screen may have added some);
    // when they cannot be read, says so.
    void reload();

signals:
    // The person chose a row of the list (after it was written).
    void picked(int id);
    // The focus went from the list to another control.
    void exited();

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index);
    void add();
    void clear();

    QPointer<ListaEscolha> m_list;
    QComboBox *m_combo;
    QToolButton *m_add;
    QToolButton *m_clear;
    std::function<void()> m_openScreen;
};

} // namespace navelo
