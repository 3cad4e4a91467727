#pragma once

namespace navelo {

// Puts the member screens into the screen registry: the member screen
// TForm10, the member search TForm20, the photo capture TForm117, the
// lookup-table screens and the screens of the member's sub-records.
void registrarTelasSocios();

} // namespace navelo
