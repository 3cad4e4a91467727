// navelo-documento: members' documents as one PDF, without a window, for the
// busy season's batches and for integrations (see documentocli.h).

#include "documentocli.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Fonts are measured and drawn through Qt Gui; no screen is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const navelo::documentos::Resultado r = navelo::documentos::executar(app.arguments().mid(1));
    if (r.status != 0)
        std::fprintf(stderr, "navelo-documento: %s\n", r.erro.toUtf8().constData());
    return r.status;
}
