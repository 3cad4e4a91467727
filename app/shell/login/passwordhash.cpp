/*
 * Implements the stored-password format with libsodium's Argon2id. gerarHash draws a random salt,
 * hashes the UTF-8 password and writes the marker, the salt and the hash as unpadded base64 joined
 * by "$". conferir splits a marked value back into its parts with partes, hashes the typed
 * password again with the same salt and compares the results in constant time. A value without the
 * marker is compared byte for byte with the typed text. Every public function calls iniciar, which
 * runs sodium_init once, before it relies on libsodium.
 */
#include "passwordhash.h"

#include <cctype>

#include <QByteArray>
#include <QStringList>

#include <sodium.h>

namespace navelo::passwordhash {

namespace {

// The cost of version "nv1": libsodium's interactive limits for Argon2id.
// Written out because every stored hash depends on them; a change of cost
// needs a new marker.
constexpr unsigned long long kOperacoes = 2;
// Each hash takes 64 MiB. When that memory cannot be allocated crypto_pwhash fails, and gerarHash
// returns an empty string.
constexpr size_t kMemoria = 64u * 1024u * 1024u;
constexpr int kSalBytes = crypto_pwhash_SALTBYTES; // 16
constexpr int kHashBytes = 16;                     // 22 characters of base64

static_assert(kSalBytes == 16);
static_assert(kHashBytes >= crypto_pwhash_BYTES_MIN);

// Without the trailing "=", 16 bytes give 22 characters, so a stored value is 5 + 22 + 1 + 22 = 50
// characters, the column's full width.
constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

bool iniciar()
{
    // The function-local static runs sodium_init once. A failure is remembered, and every later
    // call fails too.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

bool calcular(const QByteArray &senha, const QByteArray &sal, QByteArray *hash)
{
    hash->resize(kHashBytes);
    return crypto_pwhash(reinterpret_cast<unsigned char *>(hash->data()), kHashBytes,
                         senha.constData(), senha.size(),
                         reinterpret_cast<const unsigned char *>(sal.constData()), kOperacoes,
                         kMemoria, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool decodificar(const QByteArray &texto, int bytes, QByteArray *saida)
{
    // Anything other than letters, digits, "+" and "/" is rejected first, including the "="
    // padding the decoder alone would accept, so each stored value has a single accepted spelling.
    for (const char c : texto)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/')
            return false;
    auto r = QByteArray::fromBase64Encoding(texto, QByteArray::Base64Encoding |
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // The decoded length must be exact: 16 bytes for the salt and 16 bytes for the hash.
    if (!r || r.decoded.size() != bytes)
        return false;
    *saida = r.decoded;
    return true;
}

// Salt and hash of a stored value in the hashed form.
bool partes(const QString &stored, QByteArray *sal, QByteArray *hash)
{
    const QString marcador = QString::fromLatin1(kMarker);
    if (!stored.startsWith(marcador))
        return false;
    // The text after the marker must split into exactly two parts; a value with no "$" or with two
    // of them fails.
    const QStringList p = stored.mid(marcador.size()).split(u'$');
    return p.size() == 2 && decodificar(p[0].toLatin1(), kSalBytes, sal) &&
           decodificar(p[1].toLatin1(), kHashBytes, hash);
}

bool iguais(const QByteArray &a, const QByteArray &b)
{
    // Sizes are compared first because sodium_memcmp needs equal lengths. Its running time does
    // not depend on where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), a.size()) == 0;
}

} // namespace

bool ehHash(const QString &stored)
{
    QByteArray sal, hash;
    return partes(stored, &sal, &hash);
}

QString gerarHash(const QString &plain)
{
    if (!iniciar())
        return {};
    QByteArray sal(kSalBytes, Qt::Uninitialized);
    randombytes_buf(sal.data(), sal.size());
    QByteArray hash;
    if (!calcular(plain.toUtf8(), sal, &hash))
        return {};
    return QString::fromLatin1(kMarker) + QString::fromLatin1(sal.toBase64(kBase64)) + u'$' +
           QString::fromLatin1(hash.toBase64(kBase64));
}

bool conferir(const QString &plain, const QString &stored)
{
    // Value without the marker: the UTF-8 bytes of the typed text must equal the UTF-8 bytes of
    // the stored text exactly, and iniciar must still succeed because the comparison uses
    // sodium_memcmp.
    if (!stored.startsWith(QString::fromLatin1(kMarker)))
        return iniciar() && iguais(plain.toUtf8(), stored.toUtf8());
    QByteArray sal, esperado, obtido;
    if (!iniciar() || !partes(stored, &sal, &esperado))
        return false;
    return calcular(plain.toUtf8(), sal, &obtido) && iguais(obtido, esperado);
}

} // namespace navelo::passwordhash
