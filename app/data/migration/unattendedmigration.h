#pragma once

#include <QStringList>

class QTextStream;

namespace navelo {

// `navelo --migrate [--ini FILE]`: what the two start-up windows do (the dated
// schema statements, then the filling of empty reference tables), with no
// window and no display, for scripts that prepare the database before the
// program opens. FILE defaults to Redu.ini in the program's folder.
//
// Prints on `saida` the date read from Redu.ini and the date remembered after
// the run, and returns 0. Returns non-zero, with the reason in Portuguese on
// `erros`, when the database cannot be reached, when the schema is still
// missing a column the program needs after the list ran (a statement it
// needed failed: its refusal is quoted) or when a reference table stays empty.
int migracaoSemJanela(const QStringList &argumentos, QTextStream &saida, QTextStream &erros);

} // namespace navelo
