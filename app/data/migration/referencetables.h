#pragma once

#include <QStringList>

#include <functional>

namespace navelo {

class Dataset;
class TDM;

// The initial content of the four reference tables that the program supplies
// itself. Each list ends with the entry "*", which is never stored. A state is
// written "name;abbreviation".
const QStringList &listaUf();
const QStringList &listaEnsino();
const QStringList &listaGrauParente();
const QStringList &listaEstadoCivil();

// Appends one row per entry of `lista` to `tabela`, up to the first "*"
// (blanks around it ignored), storing the entry in `coluna`; a state entry
// fills `coluna` with the abbreviation and `colunaNome` with the name. A row
// that cannot be saved is skipped. Returns the rows saved.
int preencherTabela(Dataset &tabela, const QStringList &lista, const QString &coluna,
                    const QString &colunaNome = QString());

// Fills, among `uf`, `ensino`, `grauparente` and `estadocivil`, the ones
// without rows, through the data module's datasets; tables that hold rows are
// left as the office made them. `avanco` receives each step's share of 100
// (40 for the states, 20 for each of the others), filled or not.
void montaTabelas(TDM &dm, const std::function<void(int)> &avanco = {});

} // namespace navelo
