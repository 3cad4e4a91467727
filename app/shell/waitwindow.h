#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace navelo {

// The one "please wait" window of the program: a picture, a bold message line,
// a progress bar and two more lines for download progress. Shown without
// blocking; SetMessage repaints at once so the text shows while the caller
// goes on working on the same thread.
class Tfrmatualizando : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tfrmatualizando)

public:
    explicit Tfrmatualizando(QWidget *owner);
    ~Tfrmatualizando() override;

    void SetMessage(const QString &text);
    QString FMessage() const { return m_message; }

    QProgressBar *progressBar() const { return m_progress; }
    QLabel *linha1() const { return m_linha1; }
    QLabel *linha2() const { return m_linha2; }

    // Shows a new wait window owned by `owner` with the text (replacing any
    // other), and destroys it again.
    static Tfrmatualizando *mostrar(QWidget *owner, const QString &text);
    static void destruir();

private:
    QString m_message;
    QLabel *m_label;
    QProgressBar *m_progress;
    QLabel *m_linha1;
    QLabel *m_linha2;
};

extern Tfrmatualizando *frmatualizando;

} // namespace navelo
