#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "money.h"

// What issuing bank slips keeps in the database: the nosso número counter and the monthly fee
// rows of a booklet. Every statement is prepared with bound values.
namespace navelo::cobranca {

// Reserves the next nosso número: `parametros.seqboleto` of the first row is increased and read
// in one statement on the server, so stations working at once never get the same number.
// nullopt with a Portuguese message when the counter could not be stored: no title may carry
// an unreserved number.
std::optional<qint64> reservarNossoNumero(QString *erro = nullptr,
                                          const QString &conexao = QString());

// Due date of instalment `i` (0 = the first) of a booklet whose first due date is `primeiro`:
// i months later, on the same day or on the month's last day when the month is shorter.
QDate vencimentoDaParcela(const QDate &primeiro, int i);

// The member's fee of the month of `vencimento` with that due date, inserted unless it exists.
// Returns true when a row was inserted; false with `erro` set when the server refused.
bool garantirMensalidade(int socio, const QDate &vencimento, Centavos valor,
                         const QString &nossoNumero, QString *erro = nullptr,
                         const QString &conexao = QString());

} // namespace navelo::cobranca
