#include "dbnavigator.h"

#include "datalink.h"
#include "dataset.h"
#include "mensagens.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <exception>

namespace navelo {

namespace {

constexpr int kButtons = DBNavigator::Atualizar + 1;

QStyle::StandardPixmap picture(DBNavigator::Button b)
{
    switch (b) {
    case DBNavigator::Primeiro:
        return QStyle::SP_MediaSkipBackward;
    case DBNavigator::Anterior:
        return QStyle::SP_MediaSeekBackward;
    case DBNavigator::Proximo:
        return QStyle::SP_MediaSeekForward;
    case DBNavigator::Ultimo:
        return QStyle::SP_MediaSkipForward;
    case DBNavigator::Novo:
        return QStyle::SP_FileIcon;
    case DBNavigator::Excluir:
        return QStyle::SP_TrashIcon;
    case DBNavigator::Editar:
        return QStyle::SP_FileDialogContentsView;
    case DBNavigator::Gravar:
        return QStyle::SP_DialogSaveButton;
    case DBNavigator::Cancelar:
        return QStyle::SP_DialogCancelButton;
    case DBNavigator::Atualizar:
        return QStyle::SP_BrowserReload;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

QString DBNavigator::caption(Button which)
{
    switch (which) {
    case Primeiro:
        return QStringLiteral("Primeiro");
    case Anterior:
        return QStringLiteral("Anterior");
    case Proximo:
        return QStringLiteral("Próximo");
    case Ultimo:
        return QStringLiteral("Último");
    case Novo:
        return QStringLiteral("Novo");
    case Excluir:
        return QStringLiteral("Excluir");
    case Editar:
        return QStringLiteral("Editar");
    case Gravar:
        return QStringLiteral("Gravar");
    case Cancelar:
        return QStringLiteral("Cancelar");
    case Atualizar:
        return QStringLiteral("Atualizar");
    }
    return {};
}

DBNavigator::DBNavigator(Dataset *dataset, const QList<Button> &buttons, QWidget *parent)
    : QWidget(parent), m_dataset(dataset), m_buttons(kButtons, nullptr)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < kButtons; ++i) {
        const auto which = static_cast<Button>(i);
        if (!buttons.isEmpty() && !buttons.contains(which))
            continue;
        auto *b = new QPushButton(style()->standardIcon(picture(which)), caption(which), this);
        // Like a tool bar: a click leaves the focus (and a half-typed value)
        // where it is; the bar hands that value to the dataset itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, which] { run(which); });
        row->addWidget(b);
        m_buttons[i] = b;
    }
    row->addStretch(1);

    if (dataset) {
        connect(dataset, &Dataset::currentChanged, this, &DBNavigator::updateButtons);
        connect(dataset, &Dataset::rowsReset, this, &DBNavigator::updateButtons);
        connect(dataset, &Dataset::stateChanged, this, &DBNavigator::updateButtons);
        connect(dataset, &Dataset::rowInserted, this, &DBNavigator::updateButtons);
        connect(dataset, &Dataset::rowRemoved, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setAfterClick(std::function<void(Button)> handler)
{
    m_afterClick = std::move(handler);
}

QPushButton *DBNavigator::button(Button which) const
{
    return m_buttons.value(which);
}

void DBNavigator::run(Button which)
{
    if (!m_dataset)
        return;
    const bool done = act(which);
    // Typing starts at once: a new row in its first field, an edited one
    // where the cursor already was or else in the first field.
    if (done && (which == Novo || (which == Editar && !DataLink::focused(m_dataset))))
        focusFirstField();
    if (done && m_afterClick) {
        try {
            m_afterClick(which);
        } catch (const std::exception &) {
            // The bar swallows the handler's failures as it does its own.
        }
    }
    updateButtons();
}

bool DBNavigator::act(Button which)
{
    Dataset &ds = *m_dataset;
    if (which != Cancelar) {
        DataLink *typing = DataLink::focused(&ds);
        if (typing && !typing->commit())
            return false;
    }
    switch (which) {
    case Primeiro:
        return ds.first();
    case Anterior:
        return ds.prior();
    case Proximo:
        return ds.next();
    case Ultimo:
        return ds.last();
    case Novo:
        return ds.insert();
    case Excluir:
        if (!Mensagens::confirmarOkCancel(QStringLiteral("Delete a record?")))
            return true;
        // Unlike a refused save, whose values stay on screen to be mended,
        // a refused delete would leave the row looking as if nothing had
        // been asked: it is told.
        if (!ds.remove()) {
            Mensagens::informar(ds.lastError());
            return false;
        }
        return true;
    case Editar:
        return ds.edit();
    case Gravar:
        if (!ds.post()) {
            tellRefusedSave();
            return false;
        }
        return true;
    case Cancelar:
        ds.cancel();
        return true;
    case Atualizar:
        return ds.refresh();
    }
    return false;
}

// The first control of the window, in Tab order, that edits this dataset
// and can be typed into now.
void DBNavigator::focusFirstField()
{
    QWidget *start = window();
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->isReadOnly())
            continue;
        // A composite control (a lookup list) keeps the focus in a part.
        for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
            auto *link = dynamic_cast<DataLink *>(p);
            if (link && link->dataset() == m_dataset) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

// Says why "Gravar" stored nothing. An empty required column is named by the
// caption its control has on the screen, and the cursor goes to that control.
void DBNavigator::tellRefusedSave()
{
    const QString column = m_dataset->lastMissingColumn();
    if (column.isEmpty()) {
        Mensagens::informar(m_dataset->lastError());
        return;
    }
    QWidget *control = nullptr;
    for (QWidget *w : window()->findChildren<QWidget *>()) {
        auto *link = dynamic_cast<DataLink *>(w);
        if (link && link->dataset() == m_dataset && link->field() &&
            link->field()->name.compare(column, Qt::CaseInsensitive) == 0) {
            control = w;
            break;
        }
        // A control that writes the column by the screen's own rule says so.
        if (!link && w->property("coluna").toString().compare(column, Qt::CaseInsensitive) == 0)
            control = w;
    }
    QString caption;
    if (control) {
        for (QLabel *l : window()->findChildren<QLabel *>()) {
            // The caption's buddy may be the control, a box around it, or the part of
            // a composite control (a lookup list) that takes the focus.
            if (l->buddy() && (l->buddy() == control || l->buddy()->isAncestorOf(control) ||
                               control->isAncestorOf(l->buddy()))) {
                caption = l->text().remove(u'&').trimmed();
                break;
            }
        }
        // A check box or a group of options carries its own caption.
        if (caption.isEmpty()) {
            if (auto *box = qobject_cast<QAbstractButton *>(control))
                caption = box->text().remove(u'&').trimmed();
            else if (auto *group = qobject_cast<QGroupBox *>(control))
                caption = group->title().remove(u'&').trimmed();
        }
    }
    if (caption.endsWith(u':'))
        caption.chop(1);
    if (caption.isEmpty())
        caption = column;
    Mensagens::informar(
        QStringLiteral("O registro não foi gravado: preencha \"%1\".").arg(caption));
    if (!control || !control->isEnabled())
        return;
    // A control on a page of tabs not shown: that page comes to the front.
    for (QWidget *p = control; p && p != window(); p = p->parentWidget()) {
        QWidget *stack = p->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr)) {
            if (const int i = tabs->indexOf(p); i >= 0)
                tabs->setCurrentIndex(i);
        }
    }
    control->setFocus(Qt::OtherFocusReason);
}

void DBNavigator::updateButtons()
{
    const bool open = m_dataset && m_dataset->isOpen();
    const auto state = open ? m_dataset->state() : Dataset::State::Inactive;
    const bool editing = state == Dataset::State::Edit || state == Dataset::State::Insert;
    const bool atFirst = !open || m_dataset->bof() || m_dataset->recNo() <= 0;
    const bool pastLast = !open || m_dataset->eof();
    const bool enabled[kButtons] = {
        !atFirst,                        // Primeiro
        !atFirst,                        // Anterior
        !pastLast,                       // Próximo
        !pastLast,                       // Último
        open && m_dataset->canModify(),  // Novo
        open && !m_dataset->isEmpty(),   // Excluir
        state == Dataset::State::Browse, // Editar
        editing,                         // Gravar
        editing,                         // Cancelar
        open,                            // Atualizar
    };
    for (int i = 0; i < kButtons; ++i)
        if (m_buttons[i])
            m_buttons[i]->setEnabled(enabled[i]);
}

} // namespace navelo
