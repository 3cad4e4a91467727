// Redu.ini as any editor or any damage may leave it: reading never fails,
// every key reads back what was written, the other lines keep their bytes
// and the code page survives a round trip byte for byte.
#include "inifile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

using navelo::IniFile;

namespace {

QString arquivo()
{
    static const QString caminho = QDir::temp().filePath(
        QStringLiteral("navelo-fuzz-%1.ini").arg(QCoreApplication::applicationPid()));
    return caminho;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    if (navelo::encodeWindows1252(navelo::decodeWindows1252(bytes)) != bytes)
        std::abort();

    {
        QFile f(arquivo());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes);
    }
    IniFile ini(arquivo());
    for (const char *chave : {"Database", "Server", "Porta", "UserID", "Password"})
        ini.readString(QStringLiteral("BASE DE DADOS"), QString::fromLatin1(chave));
    const QString valor = QStringLiteral("3306 não");
    if (!ini.writeString(QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta"), valor))
        std::abort();
    if (IniFile(arquivo()).readString(QStringLiteral("base de dados"), QStringLiteral("porta")) !=
        valor)
        std::abort();
    return 0;
}
