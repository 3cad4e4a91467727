#pragma once

#include "ftpclient.h"
#include "updatefeedback.h"
#include "updatemanifest.h"
#include "updatesettings.h"

#include <QString>

#include <optional>

namespace navelo {

// The update from the update server, run at start before the login when
// "AcessaFTP" is exactly "sim". The server's version file
// "navelo/VersaoFTP.ini" carries the publisher's signed manifest: the
// version of the program in "navelo/Navelo.zip", the archive's size and its
// SHA-256. Only a manifest that verifies with the publisher's public key,
// naming a version higher than the running program's, leads to a download;
// the archive (size limited, transfer time limited) must then match the
// manifest's size and digest, checked as it is read from disk. It is
// unpacked into a preparation folder beside the program; the program file
// there must be a regular file carrying the manifest's version, and only
// then are the files moved into place, the old program file kept as
// "navelo_Backup". The caller then starts the new program
// (iniciarNovoPrograma) and ends.
//
// Every failure is told to the person through `informar` and ends in
// Continuar, with the installation exactly as it was: nothing is replaced
// before the whole archive has been unpacked and checked, and a move that
// fails half-way puts every file back. The object keeps the FTP connection
// open until it is destroyed.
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
    // The server's version number: the signed manifest's version when the
    // version file has one (kept for the following steps), else the bare
    // "Numero", which is never enough to install anything.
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
    bool conferirManifesto();
    bool moverParaOLugar(const QString &preparacao);

    ConfiguracaoAtualizacao m_config;
    AvisosAtualizacao m_avisos;
    QString m_pasta;
    QString m_chavePublica;
    QString m_programaEmExecucao;
    ClienteFtp m_ftp;
    qint32 m_tamanhoTotal = 0;
    QString m_erro;
    QByteArray m_manifestoTexto; // as published, not yet verified
    QString m_assinaturaManifesto;
    std::optional<ManifestoAtualizacao> m_manifesto; // verified
};

} // namespace navelo
