#pragma once

#include "datalink.h"

#include <QPlainTextEdit>

namespace navelo {

// Multi-line text bound to a column: Enter makes a new line, Tab moves on.
// Text the dataset does not take stays in the box; leaving it, or a save
// from the navigator, says why.
class DBMemo : public QPlainTextEdit, public DataLink
{
    Q_OBJECT

public:
    DBMemo(Dataset *dataset, const QString &column, QWidget *parent = nullptr);

    bool commit() override;

protected:
    void load() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void typed();

    bool m_loading = false;
    bool m_pending = false; // typed text the dataset has not taken
};

} // namespace navelo
