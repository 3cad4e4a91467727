#pragma once

namespace navelo {

// Registers the charging screens (banks, PIX keys, PIX charges) with Telas.
void registrarTelasCobranca();

} // namespace navelo
