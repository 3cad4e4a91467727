#pragma once

#include <QDialog>

namespace navelo {

// "Sobre": who makes Navelo and what it is for.
class TForm24 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm24)

public:
    explicit TForm24(QWidget *owner);
    ~TForm24() override;
};

extern TForm24 *Form24;

} // namespace navelo
