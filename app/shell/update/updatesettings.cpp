#include "updatesettings.h"

#include "connectionsettings.h"
#include "inifile.h"
#include "protectedsecret.h"

namespace navelo {

ConfiguracaoAtualizacao lerConfiguracaoAtualizacao(IniFile &ini)
{
    ConfiguracaoAtualizacao config;
    config.acessaFtp = ini.readString(kSecaoAtualizado, kChaveAcessaFtp);
    config.caminho = ini.readString(kSecaoAtualizado, kChaveCaminho);

    ServidorAtualizacao &servidor = config.servidor;
    servidor.host = ini.readString(kSecaoAtualizado, kChaveServidorFtp).trimmed();
    servidor.usuario = ini.readString(kSecaoAtualizado, kChaveUsuarioFtp);

    const QString porta = ini.readString(kSecaoAtualizado, kChavePortaFtp).trimmed();
    if (!porta.isEmpty()) {
        bool ok = false;
        servidor.porta = porta.toInt(&ok);
        if (!ok || servidor.porta < 1 || servidor.porta > 65535)
            servidor.erro = QStringLiteral("a porta \"%1\" do servidor de atualização (chave "
                                           "\"%2\" do Redu.ini) não é um número de porta válido")
                                .arg(porta, kChavePortaFtp);
    }

    const QString senha = ini.readString(kSecaoAtualizado, kChaveSenhaFtp);
    QString motivo;
    if (!protectedsecret::reveal(senha, &servidor.senha, &motivo)) {
        if (servidor.erro.isEmpty())
            servidor.erro = QStringLiteral("a senha do servidor de atualização (chave \"%1\" do "
                                           "Redu.ini) não pode ser lida nesta máquina: %2")
                                .arg(kChaveSenhaFtp, motivo);
    } else if (!senha.isEmpty() && !protectedsecret::isProtected(senha)) {
        const QString protegida = protectedsecret::protect(senha);
        if (!protegida.isEmpty())
            ini.writeString(kSecaoAtualizado, kChaveSenhaFtp, protegida);
    }
    return config;
}

} // namespace navelo
