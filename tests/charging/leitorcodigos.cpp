/*
 * Runs zbarimg on an image file and returns the decoded text of the symbols it prints, one per
 * output line.
 */
#include "leitorcodigos.h"

#include <QProcess>

QStringList lerCodigosComZbar(const QString &arquivoImagem)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                           QStringLiteral("-Si25.enable"), arquivoImagem});
    // A run longer than 60 s, or one that crashes, gives an empty list.
    if (!zbar.waitForFinished(60000) || zbar.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QString lerCodigoComZbar(const QString &arquivoImagem)
{
    return lerCodigosComZbar(arquivoImagem).value(0);
}
