/*
 * Turns rows of text into semicolon-separated lines and saves them as a UTF-8 file. paraCsv writes
 * the titles first, then each row through linhaCsv, which passes each field through campoCsv.
 */
#include "csv.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace navelo::csv {

namespace {

QString campoCsv(QString texto)
{
    static const QRegularExpression numero(
        QStringLiteral("^-?(R\\$\\s?)?[0-9][0-9.]*(,[0-9]+)?$|^-R\\$\\s?[0-9][0-9.]*(,[0-9]+)?$"));
    // A signed number or amount such as "-12,50" or "-R$ 3,00" matches and stays as it is;
    // "=SOMA(A1)" becomes "'=SOMA(A1)".
    if (!texto.isEmpty() && QStringLiteral("=+-@\t\r").contains(texto.at(0)) &&
        !numero.match(texto).hasMatch())
        texto.prepend(u'\'');
    // The apostrophe is added before quoting, so it ends up inside the quotes; inner quotes are
    // doubled.
    if (texto.contains(u';') || texto.contains(u'"') || texto.contains(u'\n') ||
        texto.contains(u'\r'))
        return u'"' + texto.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return texto;
}

QString linhaCsv(const QStringList &campos)
{
    QStringList saida;
    saida.reserve(campos.size());
    for (const QString &c : campos)
        saida << campoCsv(c);
    return saida.join(u';') + QStringLiteral("\r\n");
}

} // namespace

QString paraCsv(const QStringList &titulos, const QList<QStringList> &linhas)
{
    QString csv = linhaCsv(titulos);
    for (const QStringList &l : linhas)
        csv += linhaCsv(l);
    return csv;
}

bool gravar(const QString &caminho, const QStringList &titulos, const QList<QStringList> &linhas,
            QString *erro)
{
    QSaveFile arquivo(caminho);
    // The UTF-8 byte-order mark precedes the text. A short write counts as failure, and commit
    // replaces the target only when every step succeeded.
    const QByteArray conteudo =
        QByteArrayLiteral("\xEF\xBB\xBF") + paraCsv(titulos, linhas).toUtf8();
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() ||
        !arquivo.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar \"%1\": %2")
                        .arg(caminho, arquivo.errorString());
        return false;
    }
    return true;
}

} // namespace navelo::csv
