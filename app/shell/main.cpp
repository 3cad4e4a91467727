/*
 * Starts the program. A "--version" or "--migrate" argument is handled before any window exists.
 * Otherwise a single-instance check either leaves the running copy in charge or begins listening,
 * and a splash is shown while the style and the main window are prepared. The main window then
 * runs the event loop; login, database and updates happen in its first show.
 */
#include "apppaths.h"
#include "appsetup.h"
#include "fileversion.h"
#include "folderupdate.h"
#include "mainwindow.h"
#include "mensagens.h"
#include "singleinstance.h"
#include "splashscreen.h"
#include "stylemanager.h"
#include "unattendedmigration.h"

#include <QApplication>
#include <QTextStream>

using namespace navelo;

int main(int argc, char *argv[])
{
    // The first of the two flags found in the arguments decides; other arguments are ignored here.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << versaoDoPrograma() << Qt::endl;
            return 0;
        }
        if (qstrcmp(argv[i], "--migrate") == 0) {
            // For scripts: no window, so no display is needed.
            QCoreApplication app(argc, argv);
            QTextStream saida(stdout);
            QTextStream erros(stderr);
            // Every argument after the program name goes to the migration, the flag itself
            // included.
            return migracaoSemJanela(QCoreApplication::arguments().mid(1), saida, erros);
        }
    }

    QApplication app(argc, argv);
    prepararAplicacao();

    SingleInstance instancia(nomeInstanciaPadrao());
    // This copy only explains and exits with 0. In the running copy, mostrar, connected below,
    // brings the main window forward.
    if (instancia.outraEmExecucao()) {
        Mensagens::informar(QStringLiteral("Você já possui uma aplicação Navelo - Gestao de "
                                           "Sindicato de Pesca.\rO formulário da cópia em "
                                           "execução será exibido."));
        return 0;
    }
    instancia.escutar();
    // What a folder update left behind, now that the old program has ended.
    removerProgramaAntigo(ObterDiretorioDoExecutavel());

    auto *splash = new TForm8;
    splash->show();
    QApplication::processEvents();

    StyleManager::apply(QStringLiteral("Lavender Classico"));

    auto *principal = new TForm1;
    QObject::connect(&instancia, &SingleInstance::mostrar, principal, [principal] {
        principal->showNormal();
        principal->raise();
        principal->activateWindow();
    });

    splash->setStatus(QStringLiteral("Abrindo base de dados."));
    // The splash bar is stepped from 1 to 150, and repaint draws the final state before the splash
    // is hidden and deleted.
    for (int n = 1; n <= 150; ++n)
        splash->avancar(n);
    splash->repaint();
    splash->hide();
    delete splash;

    principal->show();
    const int rc = app.exec();
    // The main window is deleted after the loop ends, so its destructor closes the database
    // connection while QApplication still exists.
    delete principal;
    return rc;
}
