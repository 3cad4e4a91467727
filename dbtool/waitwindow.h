#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;

namespace navelo {

// Small always-on-top window with one bold line, shown while Navelinit
// connects or runs the scripts. It has no title-bar buttons: it is a frameless
// tool window that draws its own frame and the program's title. The work runs
// on the same thread, so the window is painted before setMessage returns and
// the work calls keepPainted() as it goes.
class WaitWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitWindow)

public:
    explicit WaitWindow(QWidget *parent = nullptr);

    // Shows the window with the text and returns once it is on the screen.
    void setMessage(const QString &text);
    QString message() const;

    // Lets the window repaint itself (no input is handled); cheap to call often.
    void keepPainted();

private:
    QLabel *m_title;
    QLabel *m_label;
    QElapsedTimer m_lastPaint;
};

} // namespace navelo
