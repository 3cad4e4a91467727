#include "appsetup.h"

#include "mensagens.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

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

// Qt's own dialogs and menus (file choosers, standard buttons, the print
// dialog, the edit menu of text fields) speak Portuguese through Qt's
// translation of its base module: from a "translations" folder beside the
// program when the installation brings one, else from Qt's own folder.
void carregarTraducaoDoQt()
{
    auto *traducao = new QTranslator(qApp);
    const QString nome = QStringLiteral("qtbase_pt_BR");
    const QString local = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (traducao->load(nome, local) ||
        traducao->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    else
        delete traducao; // English it is; nothing else depends on it
}

} // namespace

void prepararAplicacao()
{
    QCoreApplication::setApplicationName(QStringLiteral("Navelo"));
    Mensagens::setTitulo(kTituloPrograma);
    static DialogosAFrente *filtro = nullptr;
    if (!filtro) {
        filtro = new DialogosAFrente(qApp);
        qApp->installEventFilter(filtro);
        carregarTraducaoDoQt();
    }
}

} // namespace navelo
