#include "appsetup.h"

#include "mensagens.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace navelo {

namespace {

// Raises every dialog and activates it as it is shown, and once more after
// the window system has mapped it.
class DialogosAFrente : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *dialogo = qobject_cast<QDialog *>(watched);
            if (dialogo && dialogo->isWindow()) {
                trazer(dialogo);
                QMetaObject::invokeMethod(
                    this, [alvo = QPointer<QDialog>(dialogo)] { trazer(alvo); },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void trazer(QDialog *dialogo)
    {
        if (!dialogo || !dialogo->isVisible())
            return;
        dialogo->raise();
        if (!dialogo->testAttribute(Qt::WA_ShowWithoutActivating))
            dialogo->activateWindow();
    }
};

} // namespace

void prepararAplicacao()
{
    QCoreApplication::setApplicationName(QStringLiteral("Navelo"));
    Mensagens::setTitulo(kTituloPrograma);
    static DialogosAFrente *filtro = nullptr;
    if (!filtro) {
        filtro = new DialogosAFrente(qApp);
        qApp->installEventFilter(filtro);
    }
}

} // namespace navelo
