/*
 * Reads section "Atualizado" of the INI file into a ConfiguracaoAtualizacao, checking the port and
 * the transfer limits and opening the stored password. Only the first problem found is kept in
 * servidor.erro; later ones are dropped. A password found in clear is written back in protected
 * form as a side effect of reading.
 */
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
    // An empty port keeps the default 21; a bad one overwrites porta (0 when it is not a number)
    // and sets erro.
    if (!porta.isEmpty()) {
        bool ok = false;
        servidor.porta = porta.toInt(&ok);
        if (!ok || servidor.porta < 1 || servidor.porta > 65535)
            servidor.erro = QStringLiteral("a porta \"%1\" do servidor de atualização (chave "
                                           "\"%2\" do Redu.ini) não é um número de porta válido")
                                .arg(porta, kChavePortaFtp);
    }

    // The limits: positive whole numbers; anything else is reported like a bad port.
    const auto limite = [&](const QString &chave, qint64 maximo, qint64 *valor) {
        const QString texto = ini.readString(kSecaoAtualizado, chave).trimmed();
        if (texto.isEmpty())
            return;
        bool ok = false;
        const qint64 lido = texto.toLongLong(&ok);
        // A value outside 1..maximo leaves *valor at its default: TamanhoMaximoFTP=5000 keeps 512
        // MB and is reported unless an earlier error was set.
        if (ok && lido >= 1 && lido <= maximo)
            *valor = lido;
        else if (servidor.erro.isEmpty())
            servidor.erro = QStringLiteral("o valor \"%1\" da chave \"%2\" do Redu.ini não é "
                                           "um número inteiro entre 1 e %3")
                                .arg(texto, chave)
                                .arg(maximo);
    };
    qint64 semProgresso = servidor.segundosSemProgresso;
    qint64 tempoMaximo = servidor.tempoMaximo;
    qint64 tamanhoMb = kTamanhoMaximoPadraoMb;
    limite(kChaveSemProgressoFtp, 86400, &semProgresso);
    limite(kChaveTempoMaximoFtp, 86400, &tempoMaximo);
    limite(kChaveTamanhoMaximoFtp, 4096, &tamanhoMb);
    servidor.segundosSemProgresso = int(semProgresso);
    servidor.tempoMaximo = int(tempoMaximo);
    // The product is computed in qint64 because the largest allowed value, 4096 MB, is
    // 4,294,967,296 bytes, beyond int.
    servidor.tamanhoMaximo = tamanhoMb * 1024 * 1024;

    const QString senha = ini.readString(kSecaoAtualizado, kChaveSenhaFtp);
    QString motivo;
    // A password that cannot be opened only records the error; one that opens but is stored in
    // clear is protected and rewritten, and left as it is when protection yields nothing.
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
