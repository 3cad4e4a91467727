#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace navelo {

class IniFile;

// What decides an update, signed as one text by the publisher: the version
// of the program in the archive, the archive's size and its SHA-256. The
// program believes nothing of the server's version file that is not in a
// manifest whose signature verifies.
struct ManifestoAtualizacao
{
    QString versao;      // "1.4.2.0"
    qint64 tamanho = -1; // bytes of Navelo.zip
    QByteArray sha256;   // lowercase hex

    // The exact text that is signed.
    QByteArray texto() const;
    // Reads a text in that form strictly; nothing on any deviation.
    static std::optional<ManifestoAtualizacao> ler(const QByteArray &texto);
};

// The SHA-256 (lowercase hex) and size of a file, read in pieces so that an
// archive of any size never sits in memory. False with *erro in Portuguese.
bool resumoArquivo(const QString &arquivo, QByteArray *sha256, qint64 *tamanho, QString *erro);

// Writes the version file for an archive: the signed manifest, and the keys
// the programs installed before the manifest read ("Numero" and the
// archive's own signature). Used by navelo-publicar.
bool gravarVersaoPublicada(IniFile &versaoFtp, const QString &zip, const QString &versao,
                           const QString &chavePrivada, QString *erro);

} // namespace navelo
