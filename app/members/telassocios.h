#pragma once

namespace navelo {

// Puts the member screens into the screen registry: the member screen
// TForm10, the member search TForm20 and the lookup-table screens.
void registrarTelasSocios();

} // namespace navelo
