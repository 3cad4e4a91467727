/*
 * Names paths from the running program's folder, using the working directory when Qt gives no
 * application folder; the result always ends in '/'.
 */
#include "apppaths.h"

#include <QCoreApplication>
#include <QDir>

namespace navelo {

QString ObterDiretorioDoExecutavel()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString caminhoRedu()
{
    return ObterDiretorioDoExecutavel() + QStringLiteral("Redu.ini");
}

} // namespace navelo
