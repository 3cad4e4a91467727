#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace navelo {
class TDM;
class TForm29;
} // namespace navelo

namespace navelo::testing {

// A union for the charging screens: a database made from the scripts (its name,
// from `prefixo`, goes to `banco`), `preparo` run on it, the screens' data module
// open over `conexao` with the member and charging screens registered and the
// union's row current, and every message the program shows answered and kept in
// `mensagens`. Null with `falha` set when a step fails. fecharModuloDeTelas()
// undoes it.
TDM *abrirUniaoDeCobranca(const QString &prefixo, const QStringList &preparo,
                          const QString &conexao, QObject *dono, QStringList *mensagens,
                          QString *banco, QString *falha);

// Opens the slip screen through the registry, waits until it is active, has it
// write its files into `pasta`, runs `acao` on it and closes it with "Fecha".
void naTelaDeBoleto(const QString &pasta, const std::function<void(TForm29 *)> &acao);

} // namespace navelo::testing
