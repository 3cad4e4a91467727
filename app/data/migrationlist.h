#pragma once

#include <QStringList>

namespace navelo {

// The dated schema statements that bring an older database up to the current schema.
// Each entry is a date written dd/mm/yyyy (10 characters) immediately followed by one SQL
// statement; entries are in date order and the list ends with the entry "*".
const QStringList &listaAtualizacao();

} // namespace navelo
