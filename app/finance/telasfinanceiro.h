#pragma once

namespace navelo {

// Registers the finance screens: chart of accounts, suppliers and their
// search, entries and their query.
void registrarTelasFinanceiro();

} // namespace navelo
