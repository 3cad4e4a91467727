/*
 * Lists, extracts and creates zip archives through libzip. listarEntradasSeguras rejects the whole
 * archive when a name would leave the target folder or an entry is a symbolic link; extrair runs
 * it first, then writes each entry under the folder, checking created folders' canonical paths,
 * replacing links already on disk and restoring Unix permissions of regular files. criar stores
 * each file's permissions as Unix attributes so extrair can restore them.
 */
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <sys/stat.h>

#include <memory>

namespace navelo::zip {
namespace {

struct FecharZip
{
    // zip_discard closes without writing pending changes, which is what every early return needs;
    // criar commits explicitly with zip_close.
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, FecharZip>;

Zip abrir(const QString &arquivo, int modo, QString *erro)
{
    int codigo = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), modo, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        *erro = QStringLiteral("não foi possível abrir o arquivo compactado \"%1\": %2")
                    .arg(arquivo, QString::fromLocal8Bit(zip_error_strerror(&e)));
        zip_error_fini(&e);
    }
    return Zip(z);
}

// The Unix mode stored with an entry, or 0 when the archive was not made on Unix.
quint32 modoUnix(zip_t *z, zip_uint64_t indice)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z, indice, 0, &sistema, &atributos) != 0 ||
        sistema != ZIP_OPSYS_UNIX)
        return 0;
    // Unix archivers keep st_mode in the upper 16 bits of the external attributes, e.g. 0100755 <<
    // 16 for an executable regular file.
    return atributos >> 16;
}

// The entry's path relative to the folder, with "/" separators and without
// "." steps (empty for the folder itself); false when it would leave the folder.
bool caminhoRelativo(const QString &nome, QString *relativo)
{
    QString texto = nome;
    // Backslashes count as separators, so "..\x" is caught; a leading "/" or a drive letter such
    // as "C:" is refused, empty parts are dropped, "." skipped and any ".." refused, so
    // "./bin//navelo" becomes "bin/navelo" while "a/../b" fails although it stays inside.
    texto.replace(u'\\', u'/');
    if (texto.startsWith(u'/'))
        return false;
    if (texto.size() >= 2 && texto.at(1) == u':' && texto.at(0).isLetter())
        return false;
    QStringList partes;
    for (const QString &parte : texto.split(u'/', Qt::SkipEmptyParts)) {
        if (parte == QLatin1String(".."))
            return false;
        if (parte != QLatin1String("."))
            partes << parte;
    }
    *relativo = partes.join(u'/');
    return true;
}

// Each st_mode permission bit maps to Qt's flag; the owner bits also set the matching User flags.
QFileDevice::Permissions permissoes(quint32 modo)
{
    QFileDevice::Permissions p;
    if (modo & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & S_IXUSR)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (modo & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (modo & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (modo & S_IXGRP)
        p |= QFileDevice::ExeGroup;
    if (modo & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (modo & S_IWOTH)
        p |= QFileDevice::WriteOther;
    if (modo & S_IXOTH)
        p |= QFileDevice::ExeOther;
    return p;
}

quint32 modo(QFileDevice::Permissions p)
{
    quint32 m = 0;
    if (p & QFileDevice::ReadOwner)
        m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner)
        m |= S_IWUSR;
    if (p & QFileDevice::ExeOwner)
        m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup)
        m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup)
        m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup)
        m |= S_IXGRP;
    if (p & QFileDevice::ReadOther)
        m |= S_IROTH;
    if (p & QFileDevice::WriteOther)
        m |= S_IWOTH;
    if (p & QFileDevice::ExeOther)
        m |= S_IXOTH;
    return m;
}

bool dentroDe(const QString &pastaCanonica, const QString &caminho)
{
    // canonicalFilePath resolves links and is empty for a missing path, which counts as outside;
    // comparing with pastaCanonica plus "/" keeps "/opt/app2" from passing for "/opt/app".
    const QString canonico = QFileInfo(caminho).canonicalFilePath();
    return !canonico.isEmpty() &&
           (canonico == pastaCanonica || canonico.startsWith(pastaCanonica + u'/'));
}

bool extrairArquivo(zip_t *z, zip_uint64_t indice, const QString &destino, QString *erro)
{
    zip_file_t *entrada = zip_fopen_index(z, indice, 0);
    if (!entrada) {
        *erro = QString::fromLocal8Bit(zip_strerror(z));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces destino only on commit, so a failed
    // extraction leaves any earlier file intact.
    QSaveFile saida(destino);
    bool ok = saida.open(QIODevice::WriteOnly);
    char buffer[64 * 1024];
    while (ok) {
        const zip_int64_t lidos = zip_fread(entrada, buffer, sizeof buffer);
        if (lidos < 0) {
            *erro = QString::fromLocal8Bit(zip_file_strerror(entrada));
            ok = false;
        } else if (lidos == 0) {
            break;
        } else if (saida.write(buffer, lidos) != lidos) {
            ok = false;
        }
    }
    zip_fclose(entrada);
    if (ok && !saida.commit())
        ok = false;
    // A libzip read error has already set *erro; otherwise the QSaveFile's message explains the
    // failed open, write or commit.
    if (!ok && erro->isEmpty())
        *erro = saida.errorString();
    return ok;
}

} // namespace

bool listarEntradasSeguras(const QString &arquivo, QStringList *nomes, QString *erro)
{
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a damaged archive
    // fails before any name is read.
    const Zip z = abrir(arquivo, ZIP_RDONLY | ZIP_CHECKCONS, erro);
    if (!z)
        return false;
    nomes->clear();
    const zip_int64_t total = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const char *nome = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!nome) {
            *erro = QStringLiteral("o arquivo compactado está danificado: %1")
                        .arg(QString::fromLocal8Bit(zip_strerror(z.get())));
            return false;
        }
        const QString texto = QString::fromUtf8(nome);
        QString relativo;
        if (!caminhoRelativo(texto, &relativo)) {
            *erro = QStringLiteral("a entrada \"%1\" do arquivo compactado sairia da pasta do "
                                   "programa")
                        .arg(texto);
            return false;
        }
        // A link entry fails the whole listing rather than being skipped, so nothing at all is
        // extracted from such an archive.
        if (S_ISLNK(modoUnix(z.get(), zip_uint64_t(i)))) {
            *erro = QStringLiteral("a entrada \"%1\" do arquivo compactado é um atalho "
                                   "(link simbólico)")
                        .arg(texto);
            return false;
        }
        *nomes << texto;
    }
    return true;
}

bool extrair(const QString &arquivo, const QString &pasta, QString *erro)
{
    QStringList nomes;
    if (!listarEntradasSeguras(arquivo, &nomes, erro))
        return false;
    // A second open, without the consistency check, serves extraction; the list was built in index
    // order, so position i in nomes is entry i here.
    const Zip z = abrir(arquivo, ZIP_RDONLY, erro);
    if (!z)
        return false;
    const QDir raiz(pasta);
    const QString raizCanonica = QFileInfo(pasta).canonicalFilePath();
    if (raizCanonica.isEmpty()) {
        *erro = QStringLiteral("a pasta \"%1\" não existe").arg(pasta);
        return false;
    }
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        QString relativo;
        caminhoRelativo(nomes.at(i), &relativo);
        if (relativo.isEmpty())
            continue;
        const QString destino = raiz.filePath(relativo);
        // Folder entries are recognised by a trailing separator on the raw name, since the
        // relative form has dropped it.
        const bool ehPasta = nomes.at(i).endsWith(u'/') || nomes.at(i).endsWith(u'\\');
        const QString pastaDestino = ehPasta ? destino : QFileInfo(destino).path();
        // A folder already present may be a link to somewhere else: what is
        // written must still land under the program's folder.
        if (!raiz.mkpath(pastaDestino) || !dentroDe(raizCanonica, pastaDestino)) {
            *erro = QStringLiteral("não foi possível criar a pasta \"%1\"").arg(pastaDestino);
            return false;
        }
        if (ehPasta)
            continue;
        // A link left in the folder under this name is replaced, never followed.
        if (QFileInfo(destino).isSymLink())
            QFile::remove(destino);
        QString motivo;
        if (!extrairArquivo(z.get(), zip_uint64_t(i), destino, &motivo)) {
            *erro = QStringLiteral("não foi possível extrair \"%1\": %2").arg(relativo, motivo);
            return false;
        }
        // Permissions are set only when the entry carries a Unix regular-file mode; otherwise the
        // file keeps the mode it was created with.
        if (const quint32 m = modoUnix(z.get(), zip_uint64_t(i)); S_ISREG(m))
            QFile::setPermissions(destino, permissoes(m));
    }
    return true;
}

bool criar(const QString &arquivo, const QList<Entrada> &entradas, QString *erro)
{
    // Removing first and opening with ZIP_TRUNCATE makes the result hold only the given entries.
    QFile::remove(arquivo);
    Zip z = abrir(arquivo, ZIP_CREATE | ZIP_TRUNCATE, erro);
    if (!z)
        return false;
    for (const Entrada &entrada : entradas) {
        zip_source_t *fonte =
            zip_source_file(z.get(), QFile::encodeName(entrada.origem).constData(), 0, 0);
        const zip_int64_t indice = fonte ? zip_file_add(z.get(), entrada.nome.toUtf8().constData(),
                                                        fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (indice < 0) {
            // Until zip_file_add succeeds the source belongs to the caller and must be freed here;
            // after that the archive owns it.
            if (fonte)
                zip_source_free(fonte);
            *erro = QStringLiteral("não foi possível incluir \"%1\": %2")
                        .arg(entrada.origem, QString::fromLocal8Bit(zip_strerror(z.get())));
            return false;
        }
        const quint32 m = S_IFREG | modo(QFile::permissions(entrada.origem));
        // S_IFREG marks the entry as a regular file, so extrair's S_ISREG check restores these
        // permissions.
        zip_file_set_external_attributes(z.get(), zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX, m << 16);
    }
    if (zip_close(z.get()) != 0) {
        *erro = QStringLiteral("não foi possível gravar \"%1\": %2")
                    .arg(arquivo, QString::fromLocal8Bit(zip_strerror(z.get())));
        return false;
    }
    // On success zip_close has already freed the handle, so release stops the deleter from
    // discarding it again; on failure the handle is still discarded.
    z.release();
    return true;
}

} // namespace navelo::zip
