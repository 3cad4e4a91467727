#pragma once

#include "ftpclient.h"
#include "updatefeedback.h"
#include "updatesettings.h"

#include <QString>

namespace navelo {

// The update from the update server, run at start before the login when
// "AcessaFTP" is exactly "sim": the server's version file "navelo/VersaoFTP.ini"
// names the newest version and carries the Ed25519 signature of
// "navelo/Navelo.zip". When that version is newer, the archive is downloaded
// (with progress on the wait window), checked against the signature with the
// publisher's public key, and unpacked over the program's folder after the
// program file was moved to "navelo_Backup". The caller then starts the new
// program (iniciarNovoPrograma) and ends.
//
// Every failure is told to the person through `informar` and ends in
// Continuar, leaving the program as it was: an archive that does not verify
// is deleted before anything is replaced, and an unpacking that fails puts the
// backup back. The object keeps the FTP connection open until it is destroyed.
class AtualizacaoRede
{
public:
    explicit AtualizacaoRede(const ConfiguracaoAtualizacao &config,
                             const AvisosAtualizacao &avisos = {});
    AtualizacaoRede(const AtualizacaoRede &) = delete;
    AtualizacaoRede &operator=(const AtualizacaoRede &) = delete;

    // Where the program file and the update files lie; the running program's
    // folder unless set.
    void setPastaDoPrograma(const QString &pasta);
    // The key archives must be signed with; the one built in unless set.
    void setChavePublica(const QString &chaveBase64);

    // The whole update, in order.
    ResultadoAtualizacao executar();

    // The steps, each usable on its own; a false result leaves its reason in
    // ultimoErro().
    bool VerificarExisteConexaoComInternet() const;
    bool ConectarAoServidorFTP();
    bool ObterNumeroVersaoFTP(qint16 *numero);
    bool BaixarAtualizacao();
    bool VerificarAssinatura();
    bool DescompactarAtualizacao();

    // Starts the program file this process was started from, detached, with
    // no arguments. The caller ends right after.
    bool iniciarNovoPrograma() const;

    qint32 FnTamanhoTotal() const { return m_tamanhoTotal; }
    const QString &ultimoErro() const { return m_erro; }

private:
    QString arquivo(const QString &nome) const;
    bool servidorNestaMaquina() const;
    ResultadoAtualizacao desistir(const QString &mensagem);

    ConfiguracaoAtualizacao m_config;
    AvisosAtualizacao m_avisos;
    QString m_pasta;
    QString m_chavePublica;
    QString m_programaEmExecucao;
    ClienteFtp m_ftp;
    qint32 m_tamanhoTotal = 0;
    QString m_erro;
};

} // namespace navelo
