/*
 * Encrypts and decrypts stored passwords with libsodium's secretbox, under a key derived for this
 * machine. machineKeyPath picks where the random seed file lives. machineKey reads that file
 * through readSeed, or makes it once through createSeed, then hashes it together with
 * /etc/machine-id into the secretbox key. protect seals the UTF-8 text behind a fresh nonce and
 * emits the marker plus base64 of nonce, tag and ciphertext; reveal takes that layout apart and
 * passes unmarked text through unchanged. Key and seed buffers are wiped with sodium_memzero once
 * used.
 */
#include "protectedsecret.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

#include <sys/stat.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace navelo::protectedsecret {

namespace {

// First choice for the seed file when NAVELO_MACHINE_KEY is unset; machineKeyPath takes it only
// when usableLocation accepts it.
constexpr auto kSystemKey = "/var/lib/navelo/machine.key";

// Accepts the path when something is already there, when its folder exists and this account may
// write to it, or when the folder can be made. isSymLink catches a dangling link, which exists()
// alone misses because it follows links.
bool usableLocation(const QString &file)
{
    // A key that is there is the key, even when this account cannot read it:
    // falling back to a fresh one elsewhere would hide every stored password.
    const QFileInfo fi(file);
    if (fi.exists() || fi.isSymLink())
        return true;
    const QFileInfo dir(fi.absolutePath());
    // An existing but read-only folder is refused here, so the key goes to the user's data folder
    // instead.
    if (dir.exists())
        return dir.isWritable();
    // Making the folder is a side effect of answering: a successful mkpath says yes and leaves the
    // folder in place for createSeed.
    return QDir().mkpath(fi.absolutePath());
}

// Exact size of the seed file; readSeed refuses any other size.
constexpr qint64 kSeedBytes = 32;

// `why` completes the sentence after the path, so the message reads as one sentence in Portuguese.
QString keyUnusable(const QString &path, const QString &why)
{
    return QStringLiteral("A chave desta máquina (%1) %2. Sem ela nenhuma senha guardada pode "
                          "ser lida; o arquivo não foi alterado. Restaure a chave ou peça ao "
                          "responsável pela instalação que a corrija.")
        .arg(path, why);
}

// Reads the key file when it exists. False with a message when it exists but
// cannot be used; *exists tells whether there was one.
bool readSeed(const QString &path, QByteArray *seed, bool *exists, QString *error)
{
    const QFileInfo fi(path);
    *exists = fi.exists() || fi.isSymLink();
    // A missing file is not a failure: *exists tells the caller to make one.
    if (!*exists)
        return true;
    QFile f(path);
    // A directory or other non-regular file is refused without being opened; the open error text
    // is added only for a regular file.
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = keyUnusable(
                path, QStringLiteral("existe mas não pode ser lida") +
                          (fi.isFile() ? QStringLiteral(" (%1)").arg(f.errorString()) : QString()));
        return false;
    }
    *seed = f.read(kSeedBytes + 1);
    // One byte past the expected size is read, so an over-long file reports 33 bytes instead of
    // being cut silently to 32; a short file reports its real count.
    if (seed->size() != kSeedBytes) {
        if (error)
            *error = keyUnusable(path, QStringLiteral("está danificada: tem %1 bytes em vez de %2")
                                           .arg(seed->size())
                                           .arg(kSeedBytes));
        return false;
    }
    return true;
}

// Writes a fresh key readable by its owner only. The bytes go to a private
// temporary file that is then linked under the key's name: link() never
// replaces an existing file, so a key made meanwhile by another process wins
// and is the one used.
bool createSeed(const QString &path, QByteArray *seed, QString *error)
{
    // mkpath's result is not checked here; a folder that is still missing shows up as mkstemp
    // failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    seed->resize(kSeedBytes);
    randombytes_buf(seed->data(), size_t(seed->size()));
    const QByteArray target = QFile::encodeName(path);
    // mkstemp replaces the six X's with a unique suffix, which puts the temporary file beside the
    // target, on the same file system that link() needs.
    QByteArray temp = target + ".XXXXXX";
    // With umask 077 the file is created with no group or other permissions; the old mask goes
    // back at once because umask is process-wide.
    const mode_t old = ::umask(077);
    const int fd = ::mkstemp(temp.data());
    ::umask(old);
    // Each step runs only if the one before succeeded; fsync puts the bytes on disk before the
    // key's name can appear.
    bool ok = fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
              ::write(fd, seed->constData(), size_t(seed->size())) == seed->size() &&
              ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    bool lost = false;
    // EEXIST means another process linked its key first; that counts as lost, not as an error.
    if (ok && ::link(temp.constData(), target.constData()) != 0) {
        ok = false;
        lost = errno == EEXIST;
    }
    // The temporary name is removed whether or not link succeeded; a linked key keeps its own
    // name.
    if (fd >= 0)
        ::unlink(temp.constData());
    if (lost) {
        bool exists = false;
        // The winning key is read back, so this process ends up with the same seed as the other
        // one.
        return readSeed(path, seed, &exists, error);
    }
    if (!ok && error)
        *error = QStringLiteral("Não foi possível criar a chave da máquina em %1.").arg(path);
    return ok;
}

// The key file holds random bytes made on first use; the key itself mixes in
// the machine's identity, so copying the key file alone is not enough either.
bool machineKey(unsigned char key[crypto_secretbox_KEYBYTES], QString *error)
{
    if (sodium_init() < 0) {
        if (error)
            *error = QStringLiteral("Biblioteca de criptografia indisponível.");
        return false;
    }
    const QString path = machineKeyPath();
    QByteArray seed;
    bool exists = false;
    if (!readSeed(path, &seed, &exists, error))
        return false;
    if (!exists && !createSeed(path, &seed, error))
        return false;
    QByteArray identity;
    QFile machineId(QStringLiteral("/etc/machine-id"));
    // When /etc/machine-id is missing or unreadable, identity stays empty and the key then rests
    // on the seed alone.
    if (machineId.open(QIODevice::ReadOnly))
        identity = machineId.readAll().trimmed();

    // Unkeyed crypto_generichash over the seed followed by the identity, with an output exactly as
    // long as a secretbox key.
    crypto_generichash_state st;
    crypto_generichash_init(&st, nullptr, 0, crypto_secretbox_KEYBYTES);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char *>(seed.constData()),
                              static_cast<unsigned long long>(seed.size()));
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char *>(identity.constData()),
                              static_cast<unsigned long long>(identity.size()));
    crypto_generichash_final(&st, key, crypto_secretbox_KEYBYTES);
    sodium_memzero(seed.data(), size_t(seed.size()));
    return true;
}

// Used by reveal for malformed and undecryptable values alike, so either case asks for the
// password again.
const QString kUnreadable = QStringLiteral(
    "A senha protegida não pode ser lida nesta máquina (foi gravada em outra máquina, com "
    "outra chave, ou está danificada). Informe a senha novamente.");

} // namespace

// Worked out again on every call; through usableLocation, asking may create the system folder.
QString machineKeyPath()
{
    const QString fromEnv = qEnvironmentVariable("NAVELO_MACHINE_KEY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    if (usableLocation(QString::fromLatin1(kSystemKey)))
        return QString::fromLatin1(kSystemKey);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/navelo/machine.key");
}

bool isProtected(const QString &value)
{
    return value.startsWith(QLatin1String(kMarker));
}

// Only reads: unlike machineKey it never creates the file, so a key that is not there yet still
// gives true.
bool verificarChave(QString *error)
{
    QByteArray seed;
    bool exists = false;
    const bool ok = readSeed(machineKeyPath(), &seed, &exists, error);
    sodium_memzero(seed.data(), size_t(seed.size()));
    return ok;
}

QString protect(const QString &plain, QString *error)
{
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!machineKey(key, error))
        return {};
    const QByteArray message = plain.toUtf8();
    // The box holds the nonce first, then the tag and ciphertext that crypto_secretbox_easy writes
    // together: a 5-byte password gives 24 + 16 + 5 = 45 bytes before base64.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A fresh random nonce on each call, so protecting the same password twice gives different
    // text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    return QLatin1String(kMarker) + QString::fromLatin1(box.toBase64());
}

bool reveal(const QString &stored, QString *plain, QString *error)
{
    if (!isProtected(stored)) {
        *plain = stored;
        return true;
    }
    // Cleared first, so every failure below leaves the result empty.
    plain->clear();
    // Strict decoding: bad base64 gives an empty array, which the size check turns into
    // kUnreadable.
    const QByteArray box = QByteArray::fromBase64(stored.mid(int(qstrlen(kMarker))).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const int minimum = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Anything shorter than nonce plus tag cannot hold even an empty password.
    if (box.size() < minimum) {
        if (error)
            *error = kUnreadable;
        return false;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!machineKey(key, error))
        return false;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - minimum, '\0');
    // The length passed covers tag and ciphertext; open_easy checks the tag before writing the
    // message and returns non-zero for a wrong key or altered bytes.
    const int rc = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) {
        if (error)
            *error = kUnreadable;
        return false;
    }
    *plain = QString::fromUtf8(message);
    return true;
}

} // namespace navelo::protectedsecret
