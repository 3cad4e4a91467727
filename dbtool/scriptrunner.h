#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace navelo {

// The creation scripts are plain dumps read line by line: a statement starts
// with a line that begins with the file's start text and takes the following
// lines, joined with nothing between them, up to the first line that ends with
// ";". Anything else in the file (comments, dump headers, other statements) is
// passed over, and a statement left open at the end of the file is dropped.
QStringList parseScript(const QStringList &lines, const QString &startText);

// Reads a script file as Windows-1252 text, every line including the last.
bool readScriptLines(const QString &path, QStringList *lines, QString *error);

struct ScriptResult
{
    int executed = 0;
    int failed = 0;
};

// Runs every statement of the file on the database; failing statements are
// skipped (a second run finds its tables and rows already there). Returns
// false only when the file cannot be read. `afterStatement`, when given, runs
// after each statement (the window uses it to stay painted).
bool runScript(QSqlDatabase &db, const QString &path, const QString &startText,
               ScriptResult *result, QString *error,
               const std::function<void()> &afterStatement = {});

} // namespace navelo
