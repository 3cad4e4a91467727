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

// The version file: section "VersaoFTP". What decides an update is the
// manifest in "Manifesto" (base64 text: version, archive size and SHA-256)
// and its Ed25519 signature in "AssinaturaManifesto". "Numero" and
// "Assinatura" (the archive's own signature) are still written for the
// programs installed before the manifest, and never trusted by this one.
inline const QString kSecaoVersaoFtp = QStringLiteral("VersaoFTP");
inline const QString kChaveNumero = QStringLiteral("Numero");
inline const QString kChaveAssinatura = QStringLiteral("Assinatura");
inline const QString kChaveManifesto = QStringLiteral("Manifesto");
inline const QString kChaveAssinaturaManifesto = QStringLiteral("AssinaturaManifesto");

// Where the archive is unpacked before anything of the installation changes:
// a folder beside the program, on the same disk, so moving is renaming.
inline const QString kPastaPreparacao = QStringLiteral(".navelo-atualizacao");

// Keys of section "Atualizado" of Redu.ini for the update server. None has a
// built-in value; the password is kept in protected form.
inline const QString kChaveAcessaFtp = QStringLiteral("AcessaFTP");
inline const QString kChaveCaminho = QStringLiteral("Caminho");
inline const QString kChaveServidorFtp = QStringLiteral("ServidorFTP");
inline const QString kChavePortaFtp = QStringLiteral("PortaFTP");
inline const QString kChaveUsuarioFtp = QStringLiteral("UsuarioFTP");
inline const QString kChaveSenhaFtp = QStringLiteral("SenhaFTP");
// Limits of the archive's transfer (whole numbers; empty: the default).
inline const QString kChaveSemProgressoFtp = QStringLiteral("SegundosSemProgressoFTP");
inline const QString kChaveTempoMaximoFtp = QStringLiteral("TempoMaximoFTP");
inline const QString kChaveTamanhoMaximoFtp = QStringLiteral("TamanhoMaximoFTP"); // in MB

inline constexpr int kPortaFtpPadrao = 21;
// A transfer slower than 1 KB/s for this long is given up.
inline constexpr int kSemProgressoPadrao = 60;
inline constexpr qint64 kVelocidadeMinima = 1024;
// No update takes longer than this, in seconds, whatever its speed.
inline constexpr int kTempoMaximoPadrao = 1800;
// Far above any release (tens of MB): what is larger is not an update.
inline constexpr qint64 kTamanhoMaximoPadraoMb = 512;
// The version file is a few lines of text.
inline constexpr qint64 kTamanhoMaximoVersaoFtp = 64 * 1024;

// What the network update needs to reach the server.
struct ServidorAtualizacao
{
    QString host;
    int porta = kPortaFtpPadrao;
    QString usuario;
    QString senha; // plain
    int segundosSemProgresso = kSemProgressoPadrao;
    int tempoMaximo = kTempoMaximoPadrao;                        // seconds
    qint64 tamanhoMaximo = kTamanhoMaximoPadraoMb * 1024 * 1024; // bytes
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
