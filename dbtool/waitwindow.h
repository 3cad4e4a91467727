#pragma once

#include <QDialog>

class QLabel;

namespace navelo {

// Small always-on-top window with one bold line, shown while Navelinit
// connects or runs the scripts.
class WaitWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitWindow)

public:
    explicit WaitWindow(QWidget *parent = nullptr);

    void setMessage(const QString &text);
    QString message() const;

private:
    QLabel *m_label;
};

} // namespace navelo
