// Any text in Redu.ini's Password: a protected value that does not open is
// refused with a message and an empty result, never taken as a password;
// anything this machine protected opens to exactly what was protected.
#include "protectedsecret.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

namespace ps = navelo::protectedsecret;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QByteArray chave =
        QDir::temp()
            .filePath(QStringLiteral("navelo-fuzz-%1.key").arg(QCoreApplication::applicationPid()))
            .toLocal8Bit();
    qputenv("NAVELO_MACHINE_KEY", chave);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    for (const QString &texto :
         {QString::fromUtf8(bytes), QLatin1String(ps::kMarker) + QString::fromLatin1(bytes)}) {
        QString plain = QStringLiteral("x");
        QString erro;
        const bool ok = ps::reveal(texto, &plain, &erro);
        if (ps::isProtected(texto) && !ok && (!plain.isEmpty() || erro.isEmpty()))
            std::abort();
        if (!ps::isProtected(texto) && (!ok || plain != texto))
            std::abort();
    }
    const QString segredo = QString::fromUtf8(bytes);
    QString volta;
    if (!ps::reveal(ps::protect(segredo), &volta) || volta != segredo)
        std::abort();
    return 0;
}
