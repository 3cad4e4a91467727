#pragma once

#include <QString>
#include <QStringList>

namespace navelo::documentos {

// navelo-documento: writes members' documents into one PDF without a window,
//   navelo-documento --ini FILE --documento NOME --socio ID[,ID...]
//                    [--emissao DD/MM/AAAA] [--dados FILE.json] --pdf SAIDA.pdf
// The pages are what "Imprimir" of the document's screen shows, for each
// member in the order given (cards: one a member, three a page). `--dados`
// holds the screen's own inputs as a JSON object keyed by their captions
// (texts, dates as DD/MM/AAAA); inputs left out take the screen's pre-fills.
//
// Exit status: 0 written; 2 bad input (unknown document or member, date,
// file, option), nothing written; 1 the database could not be read.
struct Resultado
{
    int status = 0;
    QString erro; // Portuguese, for standard error
};

// The documents by the names the program takes, in order.
QStringList nomesDeDocumentos();

Resultado executar(const QStringList &argumentos);

} // namespace navelo::documentos
