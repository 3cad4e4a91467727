#pragma once

#include "dataset.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace navelo {

// The record navigator of every data screen: a row of captioned buttons over
// one dataset, always in the order of the enum whatever subset a screen
// chooses. Buttons enable themselves by the dataset's state. "Excluir" asks
// first (an answer of Cancel is no failure). After a button's action the
// screen's after-click handler runs; a failure of the handler is swallowed and
// the dataset stays in its state with the values typed. A save or a delete
// the bar cannot do is told: an empty required column by its caption on the
// screen (the cursor goes there; a control that is no data control but writes
// a column by the screen's own rule names it in its property "coluna"), a
// refusal by the database with its message;
// the values typed stay to be mended. A value still half typed in one of the
// dataset's controls is handed over before any button but "Cancelar"; when
// the control refuses it (with its own message) the button does nothing.
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button
    {
        Primeiro,
        Anterior,
        Proximo,
        Ultimo,
        Novo,
        Excluir,
        Editar,
        Gravar,
        Cancelar,
        Atualizar
    };
    Q_ENUM(Button)

    // With no buttons, all ten.
    explicit DBNavigator(Dataset *dataset, const QList<Button> &buttons = {},
                         QWidget *parent = nullptr);

    void setAfterClick(std::function<void(Button)> handler);
    // Null when the screen did not choose the button.
    QPushButton *button(Button which) const;
    static QString caption(Button which);

private:
    void run(Button which);
    bool act(Button which);
    void updateButtons();
    void focusFirstField();
    void tellRefusedSave();

    QPointer<Dataset> m_dataset;
    QList<QPushButton *> m_buttons; // by Button; null where not chosen
    std::function<void(Button)> m_afterClick;
};

} // namespace navelo
