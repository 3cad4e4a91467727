// navelo-publicar: what the vendor runs to publish an update.
//
//   navelo-publicar gerar-chaves PRIVADA PUBLICA
//       makes a signing key pair. Keep PRIVADA away from the repository and
//       from the machines of the office; build the program with
//       -DNAVELO_UPDATE_PUBLIC_KEY_FILE=PUBLICA.
//
//   navelo-publicar publicar PRIVADA PASTA SAIDA
//       packs the program file "navelo" of PASTA and everything beside it
//       that an update ships into SAIDA/Navelo.zip, and writes
//       SAIDA/VersaoFTP.ini with the signed manifest (the program's version,
//       the archive's size and SHA-256) that decides the update. Both go to
//       the server's "navelo" folder.

#include "fileversion.h"
#include "inifile.h"
#include "updatemanifest.h"
#include "updatesettings.h"
#include "updatesignature.h"
#include "ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

using namespace navelo;

namespace {

QTextStream &saida()
{
    static QTextStream stream(stdout);
    return stream;
}

int falhar(const QString &mensagem)
{
    QTextStream(stderr) << "navelo-publicar: " << mensagem << Qt::endl;
    return 1;
}

int uso()
{
    QTextStream(stderr) << "uso: navelo-publicar gerar-chaves PRIVADA PUBLICA\n"
                           "     navelo-publicar publicar PRIVADA PASTA SAIDA\n";
    return 2;
}

bool gravarChave(const QString &caminho, const QString &chave, QFileDevice::Permissions p,
                 QString *erro)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *erro = QStringLiteral("não foi possível criar \"%1\" (um arquivo já existente nunca é "
                               "substituído): %2")
                    .arg(caminho, arquivo.errorString());
        return false;
    }
    arquivo.setPermissions(p);
    arquivo.write(chave.toLatin1() + '\n');
    return arquivo.flush();
}

int gerarChaves(const QString &privada, const QString &publica)
{
    QString chavePrivada, chavePublica, erro;
    if (!assinatura::gerarParDeChaves(&chavePrivada, &chavePublica, &erro))
        return falhar(erro);
    if (!gravarChave(privada, chavePrivada, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                     &erro))
        return falhar(erro);
    if (!gravarChave(publica, chavePublica,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther,
                     &erro)) {
        QFile::remove(privada);
        return falhar(erro);
    }
    saida() << "Chave pública: " << chavePublica << Qt::endl;
    return 0;
}

// Files of the program's folder that belong to one installation (its
// settings, logs and the leftovers of earlier updates) and never ship.
bool ficaNaInstalacao(const QString &relativo)
{
    static const QSet<QString> nomes = {
        QStringLiteral("Redu.ini"),    QStringLiteral("Implantacao.ini"),
        QStringLiteral("LogErro.txt"), kArquivoVersaoFtp,
        kArquivoAtualizacao,           kArquivoProgramaAntigo,
        kArquivoProgramaBackup,        QStringLiteral("navelo-publicar"),
    };
    return nomes.contains(relativo) || relativo.startsWith(kPastaPreparacao + u'/');
}

int publicar(const QString &arquivoChave, const QString &pasta, const QString &destino)
{
    QFile chave(arquivoChave);
    if (!chave.open(QIODevice::ReadOnly))
        return falhar(QStringLiteral("não foi possível ler a chave privada \"%1\": %2")
                          .arg(arquivoChave, chave.errorString()));
    const QString chavePrivada = QString::fromLatin1(chave.readAll()).trimmed();

    const QDir origem(QFileInfo(pasta).absoluteFilePath());
    const QString programa = origem.filePath(kArquivoPrograma);
    const QString versao = VerificaVersaoArquivo(programa, QStringLiteral("FileVersion"));
    if (versao.isEmpty())
        return falhar(
            QStringLiteral("\"%1\" não existe ou não tem a versão gravada").arg(programa));
    if (numeroVersao(versao) <= 0)
        return falhar(
            QStringLiteral("a versão %1 não cabe no número que os programas comparam").arg(versao));

    QList<zip::Entrada> entradas;
    QDirIterator it(origem.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = origem.relativeFilePath(caminho);
        if (!ficaNaInstalacao(relativo))
            entradas.append({caminho, relativo});
    }
    std::sort(entradas.begin(), entradas.end(),
              [](const zip::Entrada &a, const zip::Entrada &b) { return a.nome < b.nome; });

    if (!QDir().mkpath(destino))
        return falhar(QStringLiteral("não foi possível criar a pasta \"%1\"").arg(destino));
    const QString zip = QDir(destino).filePath(kArquivoAtualizacao);
    const QString ini = QDir(destino).filePath(kArquivoVersaoFtp);
    QString erro;
    if (!zip::criar(zip, entradas, &erro))
        return falhar(erro);
    QFile::remove(ini);
    IniFile versaoFtp(ini);
    if (!gravarVersaoPublicada(versaoFtp, zip, versao, chavePrivada, &erro)) {
        QFile::remove(zip);
        QFile::remove(ini);
        return falhar(erro);
    }

    saida() << "Versão " << versao << ": " << entradas.size() << " arquivos em " << zip << Qt::endl
            << "Publique " << zip << " e " << ini << " na pasta \"navelo\" do servidor."
            << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("gerar-chaves"))
        return gerarChaves(args.at(1), args.at(2));
    if (args.size() == 4 && args.at(0) == QLatin1String("publicar"))
        return publicar(args.at(1), args.at(2), args.at(3));
    return uso();
}
