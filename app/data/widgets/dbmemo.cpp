#include "dbmemo.h"

namespace navelo {

DBMemo::DBMemo(Dataset *dataset, const QString &column, QWidget *parent)
    : QPlainTextEdit(parent), DataLink(dataset, column)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::typed);
    follow(this);
    load();
}

void DBMemo::typed()
{
    if (!m_loading && !write(toPlainText()))
        load();
}

void DBMemo::load()
{
    const QVariant value = current();
    const QString text = value.isNull() ? QString() : value.toString();
    if (text == toPlainText())
        return;
    m_loading = true;
    setPlainText(text);
    m_loading = false;
}

} // namespace navelo
