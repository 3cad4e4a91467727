#pragma once

#include "datalink.h"

#include <QPlainTextEdit>

namespace navelo {

// Multi-line text bound to a column: Enter makes a new line, Tab moves on.
class DBMemo : public QPlainTextEdit, public DataLink
{
    Q_OBJECT

public:
    DBMemo(Dataset *dataset, const QString &column, QWidget *parent = nullptr);

protected:
    void load() override;

private:
    void typed();

    bool m_loading = false;
};

} // namespace navelo
