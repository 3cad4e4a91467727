#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace navelo {

// The splash window shown while Navelo starts.
class TForm8 : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm8)

public:
    explicit TForm8(QWidget *parent = nullptr);

    void setStatus(const QString &text);
    // Advances the bar by `step`, never past its maximum, and repaints.
    void avancar(int step);
    QProgressBar *progressBar() const { return m_progress; }
    QString status() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_status;
    QProgressBar *m_progress;
};

} // namespace navelo
