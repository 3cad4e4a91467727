/*
 * Wraps libsodium's Ed25519 functions for the updater: key generation, detached signatures of a
 * file or a text, and verification of a text against a public key. Keys and signatures enter and
 * leave as base64, decoded strictly and checked for the exact byte length libsodium expects. Each
 * public function that signs, verifies or makes keys initialises libsodium first, and the signing
 * functions wipe the decoded secret key once it is used.
 */
#include "updatesignature.h"

#include "buildinfo.h"

#include <QByteArray>
#include <QFile>

#include <sodium.h>

namespace navelo::assinatura {
namespace {

bool iniciarSodium(QString *erro)
{
    if (sodium_init() < 0) {
        *erro = QStringLiteral("biblioteca de criptografia indisponível");
        return false;
    }
    return true;
}

// Trims, decodes aborting on any invalid base64 character, and succeeds only when the decoded
// length is exactly tamanho, so a 32-byte public key given where the 64-byte secret key is
// expected fails; *bytes is untouched on failure.
bool decodificar(const QString &texto, qsizetype tamanho, QByteArray *bytes)
{
    const auto resultado = QByteArray::fromBase64Encoding(texto.trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!resultado || resultado.decoded.size() != tamanho)
        return false;
    *bytes = resultado.decoded;
    return true;
}

// Reads the whole file into memory, unlike resumoArquivo, which streams it.
bool lerArquivo(const QString &arquivo, QByteArray *conteudo, QString *erro)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("não foi possível ler \"%1\": %2").arg(arquivo, file.errorString());
        return false;
    }
    *conteudo = file.readAll();
    return true;
}

} // namespace

QString chavePublicaDoFornecedor()
{
    // The key comes from a build-time macro; chavePublicaValida tells whether it decodes to an
    // Ed25519 public key.
    return QString::fromLatin1(NAVELO_CHAVE_PUBLICA_ATUALIZACAO);
}

bool chavePublicaValida(const QString &chavePublica)
{
    QByteArray publica;
    return decodificar(chavePublica, crypto_sign_PUBLICKEYBYTES, &publica);
}

bool gerarParDeChaves(QString *chavePrivada, QString *chavePublica, QString *erro)
{
    if (!iniciarSodium(erro))
        return false;
    QByteArray publica(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray privada(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publica.data()),
                        reinterpret_cast<unsigned char *>(privada.data()));
    *chavePrivada = QString::fromLatin1(privada.toBase64());
    *chavePublica = QString::fromLatin1(publica.toBase64());
    // Only the raw secret bytes are wiped; the base64 copy in *chavePrivada stays with the caller.
    sodium_memzero(privada.data(), size_t(privada.size()));
    return true;
}

QString assinarArquivo(const QString &arquivo, const QString &chavePrivada, QString *erro)
{
    if (!iniciarSodium(erro))
        return {};
    QByteArray privada;
    if (!decodificar(chavePrivada, crypto_sign_SECRETKEYBYTES, &privada)) {
        *erro = QStringLiteral("a chave privada não é uma chave Ed25519 em base64");
        return {};
    }
    QByteArray conteudo;
    if (!lerArquivo(arquivo, &conteudo, erro))
        return {};
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    // The null length pointer is unneeded because a detached signature fills exactly
    // crypto_sign_BYTES, the buffer's size.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(assinatura.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(conteudo.constData()),
                         size_t(conteudo.size()),
                         reinterpret_cast<const unsigned char *>(privada.constData()));
    sodium_memzero(privada.data(), size_t(privada.size()));
    return QString::fromLatin1(assinatura.toBase64());
}

QString assinarTexto(const QByteArray &texto, const QString &chavePrivada, QString *erro)
{
    if (!iniciarSodium(erro))
        return {};
    QByteArray privada;
    if (!decodificar(chavePrivada, crypto_sign_SECRETKEYBYTES, &privada)) {
        *erro = QStringLiteral("a chave privada não é uma chave Ed25519 em base64");
        return {};
    }
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    // The same signing as assinarArquivo, over bytes already in memory such as the manifest text.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(assinatura.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(texto.constData()),
                         size_t(texto.size()),
                         reinterpret_cast<const unsigned char *>(privada.constData()));
    sodium_memzero(privada.data(), size_t(privada.size()));
    return QString::fromLatin1(assinatura.toBase64());
}

bool verificarTexto(const QByteArray &texto, const QString &assinaturaBase64,
                    const QString &chavePublica, QString *erro)
{
    if (!iniciarSodium(erro))
        return false;
    QByteArray publica;
    if (!decodificar(chavePublica, crypto_sign_PUBLICKEYBYTES, &publica)) {
        *erro = QStringLiteral("este programa não tem a chave pública do fornecedor para "
                               "conferir atualizações");
        return false;
    }
    // Checks run in order (the key, the presence of a signature, its base64 form, then the
    // signature itself), each failure with its own message.
    if (assinaturaBase64.trimmed().isEmpty()) {
        *erro = QStringLiteral("o servidor não publicou a assinatura da atualização");
        return false;
    }
    QByteArray assinatura;
    if (!decodificar(assinaturaBase64, crypto_sign_BYTES, &assinatura)) {
        *erro = QStringLiteral("a assinatura publicada pelo servidor não é válida");
        return false;
    }
    // crypto_sign_verify_detached returns 0 only when the signature matches these exact bytes
    // under this key, so a single changed byte of the manifest fails here.
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char *>(assinatura.constData()),
            reinterpret_cast<const unsigned char *>(texto.constData()), size_t(texto.size()),
            reinterpret_cast<const unsigned char *>(publica.constData())) != 0) {
        *erro = QStringLiteral("a versão publicada não confere com a assinatura do fornecedor");
        return false;
    }
    return true;
}

} // namespace navelo::assinatura
