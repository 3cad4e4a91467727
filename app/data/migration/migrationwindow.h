#pragma once

#include "schemamigration.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace navelo {

// "Atualizando tabelas": the first window of every start. Shown modally
// before the shell opens its own connection, it brings the schema up to date
// (MigracaoEsquema) with a connection of its own, shows the progress through
// the list and closes by itself. Whatever happens, the start goes on after it.
class TForm4 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm4)

public:
    // `caminhoIni`: the Redu.ini to read and write; the program's own by default.
    explicit TForm4(QWidget *parent = nullptr, const QString &caminhoIni = QString());
    ~TForm4() override;

    // Connection attempts before giving up (60 unless changed).
    void setTentativas(int tentativas);

    const MigracaoEsquema &migracao() const { return m_migracao; }

public slots:
    // Runs the update and closes the window.
    void atualiza();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void aoMostrar();

    MigracaoEsquema m_migracao;
    QTimer m_timer;
    bool m_iniciada = false;
    QLabel *m_lblData = nullptr;
    QProgressBar *m_progresso = nullptr;
    QPushButton *m_btnAtualiza = nullptr;
};

// The window of the running start; null when none is open.
extern TForm4 *Form4;

} // namespace navelo
