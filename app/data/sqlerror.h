#pragma once

#include <QString>

class QSqlError;

namespace navelo {

// What the person reads when the database refuses a statement: what could not
// be done (`what`, "Não foi possível gravar o registro."), the reason in
// Portuguese for the refusals an office meets (a value too long or of the
// wrong kind, an empty required column, a duplicate, a row still in use, a
// lost connection, a missing permission), and the server's own words last,
// for whoever gives support.
QString databaseErrorText(const QString &what, const QSqlError &error);

} // namespace navelo
