/*
 * Opens and closes the data module that screen tests drive, and lets a test act on a modal dialog
 * while it runs. abrirModuloDeTelas must succeed before any screen opens, because it sets the
 * program-wide DM and registers the member screens. fecharModuloDeTelas clears DM before deleting
 * the module and removes the connection only after that. quandoAbrir polls the top-level windows
 * on timers, because the call that shows a modal dialog blocks its caller until the dialog closes.
 */
#include "telasdeteste.h"

#include "datamodule.h"
#include "mensagens.h"
#include "telassocios.h"
#include "testdb.h"

#include <QApplication>
#include <QDialog>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

#include <memory>

namespace navelo::testing {

TDM *abrirModuloDeTelas(const QString &conexao, QObject *dono, QString *falha)
{
    auto *dm = new TDM(conexao, dono);
    const auto falhas = dm->openAll();
    if (!falhas.isEmpty()) {
        *falha = falhas.first().dataset + QStringLiteral(": ") + falhas.first().error;
        delete dm;
        return nullptr;
    }
    DM = dm;
    registrarTelasSocios();
    return dm;
}

void fecharModuloDeTelas(TDM *dm, const QString &conexao, const QString &banco)
{
    Mensagens::setResponder({});
    DM = nullptr;
    delete dm;
    QSqlDatabase::removeDatabase(conexao);
    if (!banco.isEmpty())
        TestServer::dropDatabase(banco);
}

void quandoAbrir(const char *nome, std::function<void(QDialog *)> acao)
{
    // The lambda holds a shared pointer to itself, so it can queue itself again every 20 ms until
    // the dialog appears.
    auto tentar = std::make_shared<std::function<void()>>();
    *tentar = [nome, acao, tentar] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d && d->isVisible() && d->objectName() == QLatin1String(nome)) {
                d->activateWindow();
                if (!QTest::qWaitForWindowActive(d))
                    qWarning("a tela %s não ficou ativa", nome);
                acao(d);
                d->close();
                return;
            }
        }
        QTimer::singleShot(20, *tentar);
    };
    QTimer::singleShot(0, *tentar);
}

} // namespace navelo::testing
