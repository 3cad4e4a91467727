#pragma once

namespace navelo {

// Registers the document screens (TForm39, TForm40, TForm41, TForm48) over
// the program's data module.
void registrarTelasDocumentos();

} // namespace navelo
