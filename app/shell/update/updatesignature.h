#pragma once

#include <QString>

namespace navelo {

// Ed25519 signatures of the update. The publisher signs the update's manifest
// (version, size and digest of Navelo.zip) with a private key kept away from
// the program and the repository; the program holds the matching public key
// and installs nothing whose manifest does not verify. Keys and signatures travel as base64 text.
namespace assinatura {

// The public key this program was built with; empty when the build had none.
QString chavePublicaDoFornecedor();

// True when the text is a base64 Ed25519 public key.
bool chavePublicaValida(const QString &chavePublica);

// Makes a key pair: the base64 secret key (64 bytes) and public key (32 bytes).
bool gerarParDeChaves(QString *chavePrivada, QString *chavePublica, QString *erro);

// The base64 signature of the file's bytes; empty with *erro on failure.
QString assinarArquivo(const QString &arquivo, const QString &chavePrivada, QString *erro);

// The base64 signature of a short text (the update's manifest).
QString assinarTexto(const QByteArray &texto, const QString &chavePrivada, QString *erro);

// True when `assinaturaBase64` is a valid signature of the text by the holder
// of `chavePublica`. *erro tells why not, in Portuguese.
bool verificarTexto(const QByteArray &texto, const QString &assinaturaBase64,
                    const QString &chavePublica, QString *erro);

} // namespace assinatura
} // namespace navelo
