#pragma once

#include <QString>

namespace navelo {

// Settings that belong to an installation, not to the program: none has a
// built-in value. They come from the environment or from "Implantacao.ini"
// beside the program (section [Implantacao]); the environment wins.
//
//   NAVELO_SENHA_BANCO_PADRAO  / SenhaBancoPadrao   default database password
//   NAVELO_SENHA_ADMIN         / SenhaAdministrador first administrator's password
class Deployment
{
public:
    static QString defaultDatabasePassword();
    static QString initialAdminPassword();

    static QString setting(const char *environmentName, const QString &key);
};

} // namespace navelo
