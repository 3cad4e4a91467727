#pragma once

#include <QString>

#include <functional>

class QDialog;
class QObject;

namespace navelo {
class TDM;
}

namespace navelo::testing {

// The data module over `conexao` made the program's DM, with every dataset
// open and the member screens registered; null with `falha` set otherwise.
TDM *abrirModuloDeTelas(const QString &conexao, QObject *dono, QString *falha);
// Undoes it: the message responder, DM, the module, the connection and the
// test's database.
void fecharModuloDeTelas(TDM *dm, const QString &conexao, const QString &banco);

// Runs `acao` on the next modal screen named `nome` ("Form16") once it is
// shown and active, then closes it (also when the action failed half-way).
void quandoAbrir(const char *nome, std::function<void(QDialog *)> acao);

} // namespace navelo::testing
