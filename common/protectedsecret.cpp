#include "protectedsecret.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

namespace navelo::protectedsecret {

namespace {

constexpr auto kSystemKey = "/var/lib/navelo/machine.key";

bool usableLocation(const QString &file)
{
    const QFileInfo fi(file);
    if (fi.exists())
        return fi.isReadable();
    const QFileInfo dir(fi.absolutePath());
    if (dir.exists())
        return dir.isWritable();
    return QDir().mkpath(fi.absolutePath());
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
    QFile f(path);
    QByteArray seed;
    if (f.open(QIODevice::ReadOnly)) {
        seed = f.readAll();
        f.close();
    }
    if (seed.size() < 32) {
        seed.resize(32);
        randombytes_buf(seed.data(), static_cast<size_t>(seed.size()));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(seed) != seed.size() || !out.commit()) {
            if (error)
                *error =
                    QStringLiteral("Não foi possível criar a chave da máquina em %1.").arg(path);
            return false;
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    QByteArray identity;
    QFile machineId(QStringLiteral("/etc/machine-id"));
    if (machineId.open(QIODevice::ReadOnly))
        identity = machineId.readAll().trimmed();

    crypto_generichash_state st;
    crypto_generichash_init(&st, nullptr, 0, crypto_secretbox_KEYBYTES);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char *>(seed.constData()),
                              static_cast<unsigned long long>(seed.size()));
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char *>(identity.constData()),
                              static_cast<unsigned long long>(identity.size()));
    crypto_generichash_final(&st, key, crypto_secretbox_KEYBYTES);
    return true;
}

} // namespace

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

QString protect(const QString &plain, QString *error)
{
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!machineKey(key, error))
        return {};
    const QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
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
    plain->clear();
    const QByteArray box = QByteArray::fromBase64(stored.mid(int(qstrlen(kMarker))).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const int minimum = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < minimum) {
        if (error)
            *error = QStringLiteral("Senha protegida inválida.");
        return false;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!machineKey(key, error))
        return false;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - minimum, '\0');
    const int rc = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) {
        if (error)
            *error = QStringLiteral(
                "A senha protegida não pode ser lida nesta máquina. Informe a senha novamente.");
        return false;
    }
    *plain = QString::fromUtf8(message);
    return true;
}

} // namespace navelo::protectedsecret
