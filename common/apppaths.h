#pragma once

#include <QString>

namespace navelo {

// The running program's folder with a trailing separator; Redu.ini, the log
// and the update files are all named from it.
QString ObterDiretorioDoExecutavel();

// Redu.ini in the program's folder.
QString caminhoRedu();

} // namespace navelo
