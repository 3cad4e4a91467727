#pragma once

#include <QDialog>
#include <QTimer>

class QProgressBar;

namespace navelo {

class TDM;

// "Monta tabelas": shown modally at start once the data module is open, it
// fills the empty reference tables (uf, ensino, grauparente, estadocivil)
// from the built-in lists and closes by itself. Tables that hold rows are
// left alone.
class TForm43 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm43)

public:
    // `dm`: the data module to fill through; the running one (DM) by default.
    explicit TForm43(QWidget *parent = nullptr, TDM *dm = nullptr);
    ~TForm43() override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void aoMostrar();

    TDM *m_dm;
    QTimer m_timer;
    bool m_iniciada = false;
    QProgressBar *m_progresso = nullptr;
};

// The window of the running start; null when none is open.
extern TForm43 *Form43;

} // namespace navelo
