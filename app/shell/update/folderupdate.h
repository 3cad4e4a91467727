#pragma once

#include "updatefeedback.h"

#include <QString>

namespace navelo {

// The update from the update folder ("Caminho" of Redu.ini, usually a share
// that every machine of the office sees): when the program file there carries
// a version text greater than the local one, the local file is moved to
// "OLD-navelo" (the running program keeps running from it), the newer one is
// copied in its place, and the program must end so that the next start runs
// the new file. Versions are compared as text, character by character, so
// "1.4.10.0" counts as older than "1.4.9.0".
//
// Returns Encerrar when the file was replaced. A failure puts the old file
// back, tells the person why and returns Continuar.
ResultadoAtualizacao AtualizarExecutavel(const QString &pastaPrograma, const QString &caminho,
                                         const AvisosAtualizacao &avisos);

// Deletes the "OLD-navelo" a folder update left behind; called at start, once
// the program that ran from it has ended. False when it is there and stays.
bool removerProgramaAntigo(const QString &pastaPrograma);

} // namespace navelo
