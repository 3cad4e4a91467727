/*
 * Keeps a plain text editor and a column in step: each change tries to write the whole text, and
 * m_pending records whether that try was refused. commit retries refused text and reports why;
 * focusOutEvent calls it when focus really leaves. load puts the column's text in the box, with
 * m_loading keeping that change from being written back.
 */
#include "dbmemo.h"

#include "mensagens.h"

#include <QFocusEvent>

namespace navelo {

DBMemo::DBMemo(Dataset *dataset, const QString &column, QWidget *parent)
    : QPlainTextEdit(parent), DataLink(dataset, column, "DBMemo")
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::typed);
    follow(this);
    load();
}

void DBMemo::typed()
{
    // setPlainText in load also emits textChanged; m_loading keeps that from writing.
    if (!m_loading)
        m_pending = !write(toPlainText());
}

bool DBMemo::commit()
{
    // Nothing refused since the last load or success, so there is nothing to save.
    if (!m_pending)
        return true;
    if (!write(toPlainText())) {
        Mensagens::informar(dataset() && !dataset()->lastError().isEmpty()
                                ? dataset()->lastError()
                                : QStringLiteral("Não foi possível guardar o texto digitado."));
        return false;
    }
    m_pending = false;
    return true;
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    const auto reason = event->reason();
    // Focus going to another window or a popup is not leaving the box, so nothing is saved then.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        commit();
    QPlainTextEdit::focusOutEvent(event);
}

void DBMemo::load()
{
    // The box is about to show the column, so earlier refused text no longer waits to be saved.
    m_pending = false;
    const QVariant value = current();
    const QString text = value.isNull() ? QString() : value.toString();
    // Text already equal is left alone, keeping the cursor where it is.
    if (text == toPlainText())
        return;
    m_loading = true;
    setPlainText(text);
    m_loading = false;
}

} // namespace navelo
