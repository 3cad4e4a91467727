/*
 * Turns a Windows-1252 script file into SQL statements and runs them one by one on a database
 * connection. readScriptLines gives the lines, parseScript picks out and joins the statements, and
 * runScript executes each one and counts how it went.
 */
#include "scriptrunner.h"

#include "inifile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace navelo {

QStringList parseScript(const QStringList &lines, const QString &startText)
{
    QStringList statements;
    const qsizetype n = lines.size();
    qsizetype i = 0;
    while (i < n) {
        const QString &line = lines[i];
        // A line that does not begin with the start text is skipped. So with a start text of
        // "CREATE", "INSERT ..." lines and their continuation lines are passed over until the next
        // "CREATE" line.
        if (line.isEmpty() || line.startsWith(QLatin1String("--")) || !line.startsWith(startText)) {
            ++i;
            continue;
        }
        // The opening line is never tested for ";": a statement always takes
        // at least the next line with it.
        QString statement = line;
        qsizetype j = i + 1;
        bool closed = false;
        for (; j < n; ++j) {
            statement += lines[j];
            if (lines[j].endsWith(u';')) {
                closed = true;
                break;
            }
        }
        // With no closing line before the end, j has reached n, so nothing is left to scan and the
        // loop stops.
        if (!closed)
            break;
        statements.append(statement);
        // Scanning resumes just after the closing line, so the lines of a statement already taken
        // are never examined as openings.
        i = j + 1;
    }
    return statements;
}

bool readScriptLines(const QString &path, QStringList *lines, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString());
        return false;
    }
    QString text = decodeWindows1252(f.readAll());
    // CR LF must become LF before lone CR are replaced: the other order would turn "a\r\nb" into
    // "a\n\nb" and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    *lines = text.split(u'\n');
    // A final line break does not make one more (empty) line.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

bool runScript(QSqlDatabase &db, const QString &path, const QString &startText,
               ScriptResult *result, QString *error, const std::function<void()> &afterStatement)
{
    QStringList lines;
    if (!readScriptLines(path, &lines, error))
        return false;
    ScriptResult r;
    for (const QString &statement : parseScript(lines, startText)) {
        // Each statement gets a new query. A failure is only counted, and the next statement still
        // runs.
        QSqlQuery q(db);
        if (q.exec(statement))
            ++r.executed;
        else
            ++r.failed;
        if (afterStatement)
            afterStatement();
    }
    // result is left untouched when the file cannot be read, since that returns earlier.
    if (result)
        *result = r;
    return true;
}

} // namespace navelo
