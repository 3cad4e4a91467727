/*
 * Formats the list of tables that failed to open as a dated, numbered text and writes it to
 * LogErro.txt, encoded as Windows-1252 with CRLF line ends.
 */
#include "errorlog.h"

#include "inifile.h"

#include <QDir>
#include <QFile>

namespace navelo {

QString textoLogErro(const QStringList &entries, const QDateTime &when)
{
    if (entries.isEmpty())
        return {};
    QString text = QStringLiteral("LOG DE ERRO DE ABERTURA ") +
                   when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("\r\n") +
                   QString(85, u'-') + QStringLiteral("\r\n");
    // Example: with 12 entries the width is the length of "11", which is 2, so lines are numbered
    // 01 to 12. With 10 entries the width is 1, and "10" still prints in full because
    // rightJustified never cuts a number short.
    const int width = int(QString::number(entries.size() - 1).size());
    for (int i = 0; i < entries.size(); ++i)
        text += QString::number(i + 1).rightJustified(width, u'0') + QStringLiteral("  ") +
                entries[i] + QStringLiteral("\r\n");
    return text;
}

bool GravaLog(const QString &folder, const QStringList &entries)
{
    const QString path = QDir(folder).filePath(QStringLiteral("LogErro.txt"));
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeWindows1252(textoLogErro(entries, QDateTime::currentDateTime())));
    return true;
}

} // namespace navelo
