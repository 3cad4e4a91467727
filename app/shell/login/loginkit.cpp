#include "loginkit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace navelo {

namespace {

// An application-wide filter, so that it sees the key before the
// Enter-as-Tab filter installed earlier (the last installed runs first).
class EnterNosBotoes : public QObject
{
public:
    explicit EnterNosBotoes(QWidget *screen) : QObject(screen), m_screen(screen) {}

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
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!m_screen || !button || button != QApplication::focusWidget() ||
            !m_screen->isAncestorOf(button) || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

private:
    QPointer<QWidget> m_screen;
};

} // namespace

void instalarEnterNosBotoes(QWidget *screen)
{
    if (screen && qApp)
        qApp->installEventFilter(new EnterNosBotoes(screen));
}

void prepararCampoSenha(QLineEdit *campo, int maximo)
{
    campo->setEchoMode(QLineEdit::Password);
    campo->setMaxLength(maximo);
    // The field reads its password character again only when its style
    // changes; a style sheet given before the field is polished is missed
    // while the application has a style sheet of its own.
    campo->ensurePolished();
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

} // namespace navelo
