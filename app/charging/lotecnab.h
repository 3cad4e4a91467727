#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "cnab.h"
#include "fichaboleto.h"

// The issuing screen's batch on its way to and from the bank's files: a slip's title as the
// remittance carries it, a returned title as the batch keeps it, and the report of a return
// ("RetornoProcessado.txt"). No windows, no database.
namespace navelo::cobranca {

// A slip's title as the remittance carries it. The screen's interest is a value per month,
// the remittance's a value per day (a thirtieth, rounded); interest and fine run from the
// slip's date for them when it falls after the due date, else from the day after it.
TituloRemessa tituloRemessa(const TituloFicha &ficha);

// A returned title as the batch keeps it: nosso número, document, due date, value and the
// discount and rebate the bank reports.
TituloFicha tituloDoRetorno(const TituloRetorno &retorno);

// The nosso número as the file carries it ("Ler Nosso Número Completo"), or without the
// zeros that fill the bank's field, as the batch's own titles hold it.
void lerNossoNumero(QList<TituloRetorno> &titulos, bool completo);

// Why a return that was read does not belong on this screen: a bank other than the one
// chosen (`numeroBanco`, empty when none is chosen), or, unless the beneficiary is taken from
// the file ("Ler Cedente do Arq. Retorno"), another beneficiary's CNPJ in its header. Empty
// when it belongs.
QString conferirRetorno(const Retorno &retorno, const QString &numeroBanco,
                        const QString &cnpjBeneficiario, bool lerCedente);

// "RetornoProcessado.txt": four lines a title in the return's order, the nosso número, the
// title's value, the value paid (plain decimals) and the occurrence date (dd/mm/yyyy); CR LF
// line ends, Windows-1252.
QByteArray relatorioRetorno(const QList<TituloRetorno> &titulos);
// Writes the report into `pasta`, replacing an earlier one; the file's full path in `caminho`.
bool gravarRelatorioRetorno(const QList<TituloRetorno> &titulos, const QString &pasta,
                            QString &caminho, QString &erro);

} // namespace navelo::cobranca
