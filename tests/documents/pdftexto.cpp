/*
 * Reads a PDF back for the tests through poppler's command-line tools. pdftotext gives the text of
 * each page, split at form feeds. pdftoppm renders one page as PNG, and only when NAVELO_CAPTURAS
 * is set.
 */
#include "pdftexto.h"

#include <QDir>
#include <QProcess>

namespace navelo::testing {

QStringList paginasDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    // A run longer than 60 s or a nonzero exit returns an empty list, so a test's page-count
    // comparison fails instead of hanging.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // A form feed after the last page leaves an empty piece at the end; dropping it keeps the list
    // size equal to the number of pages.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QString simplificado(const QString &texto)
{
    return texto.simplified();
}

void capturarPagina(const QString &arquivo, int pagina, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                       QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(pagina),
                       QStringLiteral("-l"), QString::number(pagina), arquivo,
                       QDir(pasta).filePath(nome)});
}

} // namespace navelo::testing
