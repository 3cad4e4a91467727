#include "entercomotab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace navelo {

namespace {

bool isMultiLine(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// Watches the key presses of the whole application (a filter on the widgets
// themselves would miss controls created after the call) and acts only on
// those aimed at a control of its screen.
class EnterComoTab : public QObject
{
public:
    explicit EnterComoTab(QWidget *screen) : QObject(screen), m_screen(screen) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!m_screen || !focus || watched != focus)
            return false;
        if (focus != m_screen && !m_screen->isAncestorOf(focus))
            return false;
        if (isMultiLine(focus) || isMultiLine(focus->parentWidget()))
            return false;
        // On a button, Enter presses it: that is where Enter led the person.
        if (auto *button = qobject_cast<QPushButton *>(focus)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        // The window moves the focus exactly as it does for a real Tab.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focus->window(), &tab);
        return true;
    }

private:
    QPointer<QWidget> m_screen;
};

} // namespace

void instalarEnterComoTab(QWidget *screen)
{
    if (screen && qApp)
        qApp->installEventFilter(new EnterComoTab(screen));
}

} // namespace navelo
