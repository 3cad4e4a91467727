#pragma once

#include "datalink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QList>

#include <utility>

class QButtonGroup;
class QRadioButton;

namespace navelo {

// A titled group of options bound to a column that stores a code per option
// ("Feminino" stores "F"). Options fill the columns top to bottom; a value
// that matches no option leaves every option clear.
class DBRadioGroup : public QGroupBox, public DataLink
{
    Q_OBJECT

public:
    using Choice = std::pair<QString, QString>; // caption, stored code

    DBRadioGroup(Dataset *dataset, const QString &column, const QString &title,
                 const QList<Choice> &choices, int columns = 1, QWidget *parent = nullptr);

    QRadioButton *option(const QString &code) const;

signals:
    // The person chose an option (after its code was written).
    void picked(const QString &code);

protected:
    void load() override;

private:
    void choose(int index);

    QList<Choice> m_choices;
    QButtonGroup *m_group;
};

// A check box bound to a column holding "S" (checked) or "N"; an empty
// column shows unchecked and stays empty until the box is clicked.
class DBCheckBox : public QCheckBox, public DataLink
{
    Q_OBJECT

public:
    DBCheckBox(Dataset *dataset, const QString &column, const QString &caption,
               QWidget *parent = nullptr);

protected:
    void load() override;

private:
    void toggledByHand(bool checked);
};

} // namespace navelo

namespace navelo {

// A drop-down of texts bound to a text column: the person picks one of the
// texts offered or types another, which is stored as typed.
class DBComboBox : public QComboBox, public DataLink
{
    Q_OBJECT

public:
    DBComboBox(Dataset *dataset, const QString &column, const QStringList &texts,
               QWidget *parent = nullptr);

signals:
    // The focus went to another control (after the text was written).
    void exited();

protected:
    void load() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void store(const QString &text);
};

} // namespace navelo
