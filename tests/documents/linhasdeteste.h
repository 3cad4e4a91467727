#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace navelo::testing {

// Inserts a row through the connection `conexao`, values bound in order; the
// new row's id. A refusal ends the test program with the server's reason.
int inserirLinha(const QString &conexao, const QString &sql, const QVariantList &valores = {});

// Inserts a member with what a member needs (registration "1", registered on
// 02/01/2024, civil state, schooling and member type 1, literate); `valores`
// replaces or adds columns, "id" among them.
int inserirSocio(const QString &conexao, const QString &nome, const QVariantMap &valores = {});

} // namespace navelo::testing
