/*
 * Reads installation settings, taking a non-empty environment variable first and otherwise the
 * named key of Implantacao.ini beside the program.
 */
#include "deployment.h"

#include "apppaths.h"
#include "inifile.h"
#include "protectedsecret.h"

namespace navelo {

QString Deployment::setting(const char *environmentName, const QString &key)
{
    const QString fromEnv = qEnvironmentVariable(environmentName);
    if (!fromEnv.isEmpty())
        return fromEnv;
    const IniFile ini(ObterDiretorioDoExecutavel() + QStringLiteral("Implantacao.ini"));
    QString plain;
    // A value that reveal cannot open gives an empty result, as does a missing key.
    if (!protectedsecret::reveal(ini.readString(QStringLiteral("Implantacao"), key), &plain))
        return {};
    return plain;
}

QString Deployment::defaultDatabasePassword()
{
    return setting("NAVELO_SENHA_BANCO_PADRAO", QStringLiteral("SenhaBancoPadrao"));
}

QString Deployment::initialAdminPassword()
{
    return setting("NAVELO_SENHA_ADMIN", QStringLiteral("SenhaAdministrador"));
}

} // namespace navelo
