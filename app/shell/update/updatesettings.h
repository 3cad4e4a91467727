#pragma once

#include <QString>

namespace navelo {

class IniFile;

// Names of the files the two updates work with, in the program's folder.
inline const QString kArquivoPrograma = QStringLiteral("navelo");
inline const QString kArquivoProgramaAntigo = QStringLiteral("OLD-navelo"); // after a folder update
inline const QString kArquivoProgramaBackup =
    QStringLiteral("navelo_Backup"); // after a network update
inline const QString kArquivoAtualizacao = QStringLiteral("Navelo.zip");
inline const QString kArquivoVersaoFtp = QStringLiteral("VersaoFTP.ini");

// Where they lie on the update server, relative to the login folder.
inline const QString kRemotoVersaoFtp = QStringLiteral("navelo/VersaoFTP.ini");
inline const QString kRemotoAtualizacao = QStringLiteral("navelo/Navelo.zip");

// The version file: section "VersaoFTP", the newest version in "Numero" and
// the base64 Ed25519 signature of the archive in "Assinatura".
inline const QString kSecaoVersaoFtp = QStringLiteral("VersaoFTP");
inline const QString kChaveNumero = QStringLiteral("Numero");
inline const QString kChaveAssinatura = QStringLiteral("Assinatura");

// Keys of section "Atualizado" of Redu.ini for the update server. None has a
// built-in value; the password is kept in protected form.
inline const QString kChaveAcessaFtp = QStringLiteral("AcessaFTP");
inline const QString kChaveCaminho = QStringLiteral("Caminho");
inline const QString kChaveServidorFtp = QStringLiteral("ServidorFTP");
inline const QString kChavePortaFtp = QStringLiteral("PortaFTP");
inline const QString kChaveUsuarioFtp = QStringLiteral("UsuarioFTP");
inline const QString kChaveSenhaFtp = QStringLiteral("SenhaFTP");

inline constexpr int kPortaFtpPadrao = 21;

// What the network update needs to reach the server.
struct ServidorAtualizacao
{
    QString host;
    int porta = kPortaFtpPadrao;
    QString usuario;
    QString senha; // plain
    // Set when the settings cannot be used (a port that is not a number, a
    // password this machine cannot open); the connection step shows it.
    QString erro;
};

// The update settings of Redu.ini.
struct ConfiguracaoAtualizacao
{
    QString acessaFtp; // "sim" turns the network update on; nothing else does
    QString caminho;   // the update folder; empty: no folder update
    ServidorAtualizacao servidor;
};

// Reads section "Atualizado". A password typed in clear into "SenhaFTP" is
// written back in protected form, as the database password is.
ConfiguracaoAtualizacao lerConfiguracaoAtualizacao(IniFile &ini);

} // namespace navelo
