/*
 * Starts the Navelinit tool, either as a window or, when --create appears among the arguments, as
 * an unattended run that prints to the terminal. The unattended run reads the settings from the
 * ini file, filling defaults, writes them back with the password protected and runs
 * DatabaseCreator; it returns 0 on success and 1 on any failure. The window run applies the Sky
 * style, centres NavelinitWindow on its screen and enters the event loop.
 */
#include "apppaths.h"
#include "databasecreator.h"
#include "inifile.h"
#include "navelinitwindow.h"
#include "stylemanager.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTextStream>

#include <cstdio>

using namespace navelo;

namespace {

// Unattended creation for installers and scripts: the same steps as "Criar",
// taking the settings from the file, with the messages on the terminal.
int criarSemJanela(const QString &iniPath)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    IniFile ini(iniPath);
    const ConnectionSettings s = lerConfiguracaoNavelinit(ini);
    // An unreadable stored password stops the run here, since without a window nobody can type it
    // again.
    if (!s.passwordError.isEmpty()) {
        err << s.passwordError << Qt::endl;
        return 1;
    }
    QString error;
    // The settings, defaults included, are saved with the password protected before the database
    // is touched.
    if (!gravarConfiguracaoNavelinit(ini, s, &error)) {
        err << error << Qt::endl;
        return 1;
    }
    DatabaseCreator creator(ObterDiretorioDoExecutavel());
    creator.onWait = [&out](const QString &text) {
        // Empty texts only close the wait display, which does not exist here, so they are dropped.
        if (!text.isEmpty())
            out << text << Qt::endl;
    };
    const DatabaseCreator::Outcome outcome = creator.criar(s);
    if (!outcome.ok) {
        err << outcome.error << Qt::endl;
        return 1;
    }
    out << DatabaseCreator::kMensagemSucesso << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    bool unattended = false;
    // The raw arguments are scanned before any application object exists, so the run can choose
    // between QCoreApplication and QApplication; the parser then checks the options in full.
    for (int i = 1; i < argc; ++i)
        unattended = unattended || qstrcmp(argv[i], "--create") == 0;

    if (unattended) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Navelinit"));
        QCommandLineParser parser;
        parser.addHelpOption();
        parser.addOption({QStringLiteral("create"), QStringLiteral("Cria a base sem janela.")});
        parser.addOption({QStringLiteral("ini"), QStringLiteral("Arquivo de configuração."),
                          QStringLiteral("arquivo")});
        parser.process(app);
        // Without --ini, the standard Redu path is used, the same file the window reads.
        const QString ini = parser.isSet(QStringLiteral("ini"))
                                ? parser.value(QStringLiteral("ini"))
                                : caminhoRedu();
        return criarSemJanela(ini);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Navelinit"));
    StyleManager::apply(QStringLiteral("Sky"));
    NavelinitWindow window(caminhoRedu(), ObterDiretorioDoExecutavel());
    window.adjustSize();
    // Centres the window on its screen's free area; with no screen it stays wherever the platform
    // puts it.
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
