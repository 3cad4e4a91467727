#pragma once

#include <QByteArray>
#include <QString>

#include "money.h"

// Static PIX charge: the BR Code text (EMV merchant-presented mode with the PIX
// merchant-account template) built locally from the key, the receiver and, optionally, an
// amount, a transaction identifier and additional information.
namespace navelo::cobranca {

struct ResultadoPix
{
    QString erro;    // Portuguese message; empty when the code was built
    QString payload; // the BR Code text ("copia e cola")

    bool ok() const { return erro.isEmpty(); }
};

struct PixEstatico
{
    QString chave;
    QString tipoChave; // "A" random key, "C" mobile phone, "P" CNPJ, "E" e-mail (`pix.tipochave`)
    QString nome;      // receiver name; accents removed, cut to 25 characters
    QString cidade;    // receiver city; accents removed, cut to 15 characters
    QString cep;       // optional, 8 digits (a hyphen is accepted)
    Centavos valorCentavos; // 0: no amount in the code, the payer types it
    QString txid;           // optional; up to 25 letters and digits, "***" when empty
    QString info;           // optional additional information

    ResultadoPix gerar() const;
};

// The key as it goes into the code: random key as given, phone as "+55" and digits, CNPJ
// digits, e-mail in lower case. Empty with `erro` set when the key is not valid for its type.
QString normalizarChavePix(const QString &chave, const QString &tipoChave, QString &erro);

// Text restricted to what a BR Code field carries: accents removed, printable ASCII only,
// blanks collapsed, cut to `limite` characters.
QString textoPix(const QString &texto, int limite);

// CRC16-CCITT (polynomial 0x1021, start 0xFFFF) as four upper-case hexadecimal digits.
QString crc16Pix(const QByteArray &dados);

} // namespace navelo::cobranca
