/*
 * Builds, parses and publishes the signed update manifest. texto() gives the exact bytes that are
 * signed, and ler() accepts only text of that exact form, so a manifest it writes parses back
 * identically. resumoArquivo streams a file through SHA-256 for its digest and size.
 * gravarVersaoPublicada digests the archive, checks the version by parsing the generated text,
 * signs both manifest and archive, then writes four keys into the version file.
 */
#include "updatemanifest.h"

#include "inifile.h"
#include "updatesettings.h"
#include "updatesignature.h"

#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

namespace navelo {

namespace {

constexpr auto kCabecalho = "navelo-manifesto 1";

} // namespace

QByteArray ManifestoAtualizacao::texto() const
{
    return QByteArray(kCabecalho) + "\nversao=" + versao.toLatin1() +
           "\ntamanho=" + QByteArray::number(tamanho) + "\nsha256=" + sha256 + '\n';
}

std::optional<ManifestoAtualizacao> ManifestoAtualizacao::ler(const QByteArray &texto)
{
    // Anchored with \A and \z, so nothing may precede the header or follow the last newline; the
    // version needs exactly four dot-separated groups of 1 to 5 digits, the size at most 15
    // digits, and the digest exactly 64 lowercase hex characters.
    static const QRegularExpression forma(
        QStringLiteral("\\Anavelo-manifesto 1\\nversao=(\\d{1,5}(?:\\.\\d{1,5}){3})\\n"
                       "tamanho=(\\d{1,15})\\nsha256=([0-9a-f]{64})\\n\\z"));
    const auto m = forma.match(QString::fromLatin1(texto));
    if (!m.hasMatch())
        return std::nullopt;
    ManifestoAtualizacao manifesto;
    manifesto.versao = m.captured(1);
    manifesto.tamanho = m.captured(2).toLongLong();
    manifesto.sha256 = m.captured(3).toLatin1();
    return manifesto;
}

bool resumoArquivo(const QString &arquivo, QByteArray *sha256, qint64 *tamanho, QString *erro)
{
    QFile file(arquivo);
    // libsodium must be initialised before hashing; a repeated call is harmless.
    if (sodium_init() < 0 || !file.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("não foi possível ler \"%1\": %2").arg(arquivo, file.errorString());
        return false;
    }
    crypto_hash_sha256_state estado;
    crypto_hash_sha256_init(&estado);
    QByteArray bloco(256 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 lidos = file.read(bloco.data(), bloco.size());
        if (lidos < 0) {
            *erro =
                QStringLiteral("não foi possível ler \"%1\": %2").arg(arquivo, file.errorString());
            return false;
        }
        if (lidos == 0)
            break;
        crypto_hash_sha256_update(&estado, reinterpret_cast<const unsigned char *>(bloco.data()),
                                  static_cast<unsigned long long>(lidos));
        total += lidos;
    }
    QByteArray resumo(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256_final(&estado, reinterpret_cast<unsigned char *>(resumo.data()));
    *sha256 = resumo.toHex();
    *tamanho = total;
    return true;
}

bool gravarVersaoPublicada(IniFile &versaoFtp, const QString &zip, const QString &versao,
                           const QString &chavePrivada, QString *erro)
{
    ManifestoAtualizacao manifesto;
    manifesto.versao = versao;
    if (!resumoArquivo(zip, &manifesto.sha256, &manifesto.tamanho, erro))
        return false;
    if (!ManifestoAtualizacao::ler(manifesto.texto())) {
        *erro = QStringLiteral("a versão \"%1\" não tem a forma 1.2.3.4").arg(versao);
        return false;
    }
    const QString assinaturaManifesto =
        assinatura::assinarTexto(manifesto.texto(), chavePrivada, erro);
    if (assinaturaManifesto.isEmpty())
        return false;
    const QString assinaturaZip = assinatura::assinarArquivo(zip, chavePrivada, erro);
    if (assinaturaZip.isEmpty())
        return false;
    // The && chain stops at the first failed write, which leaves its message in *erro; the
    // manifest goes in as base64 so its newlines fit in one INI value.
    return versaoFtp.writeString(kSecaoVersaoFtp, kChaveNumero, versao, erro) &&
           versaoFtp.writeString(kSecaoVersaoFtp, kChaveAssinatura, assinaturaZip, erro) &&
           versaoFtp.writeString(kSecaoVersaoFtp, kChaveManifesto,
                                 QString::fromLatin1(manifesto.texto().toBase64()), erro) &&
           versaoFtp.writeString(kSecaoVersaoFtp, kChaveAssinaturaManifesto, assinaturaManifesto,
                                 erro);
}

} // namespace navelo
