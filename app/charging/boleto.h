#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "money.h"

// Boleto numbers: the due-date factor, the 44-digit barcode, the 47-digit linha digitável and,
// per bank layout, the free field, the nosso número as printed and the
// "Agência / Código do beneficiário" text. Which `banco` column feeds which part of each
// bank's slip is described in docs/charging-banks.md.
namespace navelo::cobranca {

// The charging settings of one `banco` row, plus the layout number (`tipocobranca.vinculo`)
// of its `tipocobranca` row. Texts as stored; the integer check-digit columns as text
// (empty when NULL).
struct BancoConfig
{
    QString numero;
    QString agencia;
    QString digagencia;
    QString conta;
    QString digconta;
    QString codcedente;
    QString convenio;
    QString carteira;
    QString modalidade;
    QString operacao;
    int vinculo = 0;
};

// One title (one slip).
struct Titulo
{
    QString nossoNumero; // the sequence number handed out by `parametros.seqboleto`
    QString numeroDocumento;
    QDate vencimento;
    Centavos valorCentavos;
    int parcela = 1;
    QDate emissao; // issue date; Sicredi puts its year into the nosso número (today when null)
};

struct ResultadoBoleto
{
    QString erro;           // Portuguese message; empty when the slip numbers were built
    QString codigoBarras;   // 44 digits
    QString linhaDigitavel; // as printed: "00190.00009 01234.567004 ..."
    QString nossoNumero;    // as printed on the slip
    QString agenciaCodigo;  // "Agência / Código do beneficiário" as printed
    QString campoLivre;     // 25 digits

    bool ok() const { return erro.isEmpty(); }
};

// Builds every number of the slip, or refuses with a Portuguese message.
ResultadoBoleto calcularBoleto(const BancoConfig &banco, const Titulo &titulo);

// Layout numbers (`tipocobranca.vinculo`) this engine issues slips for.
QList<int> tiposCobrancaSuportados();
bool tipoCobrancaSuportado(int vinculo);
// The `banco` columns a supported layout cannot issue slips without ("agencia", "convenio",
// ...); empty for any other layout.
QStringList colunasNecessarias(int vinculo);
// The layout's name in the boleto layout list ("cobBancoDoBrasil", "cobHSBC", ...); empty
// outside the list.
QString nomeTipoCobranca(int vinculo);

// Due-date factor: days since 07/10/1997, restarting at 1000 on 22/02/2025 after 9999.
// Returns -1 for a null date or one outside 03/07/2000 .. the last day of the second cycle.
int fatorVencimento(const QDate &vencimento);
QDate primeiroVencimentoAceito();
QDate ultimoVencimentoAceito();

// Barcode from bank code, due-date factor, value and free field (all already validated).
QString montarCodigoBarras(const QString &banco3, int fator, qint64 valorCentavos,
                           const QString &campoLivre25);
// Printed linha digitável of a 44-digit barcode.
QString linhaDigitavel(const QString &codigoBarras44);
// Back from a linha digitável (digits in any grouping) to its barcode; verifies the three
// field check digits and the barcode check digit. Empty with `erro` set when it does not verify.
QString codigoBarrasDaLinha(const QString &linha, QString *erro = nullptr);

} // namespace navelo::cobranca
