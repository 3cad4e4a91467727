/*
 * Runs the network update as one sequence in executar. It decides whether to try at all, logs in,
 * reads the server's version file and verifies the signed manifest. It then downloads, checks and
 * unpacks the archive and moves its files into the program folder. Each step leaves its reason in
 * m_erro, and executar turns a failure into a notice through m_avisos before returning Continuar.
 * Steps pass state through members: ObterNumeroVersaoFTP keeps the raw manifest and signature,
 * conferirManifesto fills m_manifesto, and the download, check and unpack steps depend on it in
 * that order.
 */
#include "networkupdate.h"

#include "apppaths.h"
#include "fileversion.h"
#include "inifile.h"
#include "updatesignature.h"
#include "ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>

#include <algorithm>

namespace navelo {

// m_pasta and m_chavePublica start from the executable's folder and the built-in key. The setters
// can replace them before executar runs.
AtualizacaoRede::AtualizacaoRede(const ConfiguracaoAtualizacao &config,
                                 const AvisosAtualizacao &avisos)
    : m_config(config), m_avisos(avisos), m_pasta(ObterDiretorioDoExecutavel()),
      m_chavePublica(assinatura::chavePublicaDoFornecedor())
{
    // Taken now: once the program file is moved to its backup name the system
    // reports the running program under that name.
    if (QCoreApplication::instance())
        m_programaEmExecucao = QCoreApplication::applicationFilePath();
}

void AtualizacaoRede::setPastaDoPrograma(const QString &pasta)
{
    m_pasta = pasta;
}

void AtualizacaoRede::setChavePublica(const QString &chaveBase64)
{
    m_chavePublica = chaveBase64;
}

// Every file the update reads or writes is named relative to m_pasta.
QString AtualizacaoRede::arquivo(const QString &nome) const
{
    return QDir(m_pasta).filePath(nome);
}

// Closes any waiting or progress notice with fim before showing the warning, then lets the program
// start as it is.
ResultadoAtualizacao AtualizacaoRede::desistir(const QString &mensagem)
{
    m_avisos.fim();
    m_avisos.aviso(mensagem);
    return ResultadoAtualizacao::Continuar;
}

ResultadoAtualizacao AtualizacaoRede::executar()
{
    if (m_config.acessaFtp != QLatin1String("sim"))
        return ResultadoAtualizacao::Continuar;
    // The reachability check is skipped when the server is on this machine, since that needs no
    // outside network.
    if (!servidorNestaMaquina() && !VerificarExisteConexaoComInternet())
        return ResultadoAtualizacao::Continuar;
    if (!ConectarAoServidorFTP()) {
        m_avisos.aviso(QStringLiteral("Erro ao acessar o servidor de atualização: ") + m_erro);
        return ResultadoAtualizacao::Continuar;
    }

    const qint16 local = numeroVersao(
        VerificaVersaoArquivo(arquivo(kArquivoPrograma), QStringLiteral("FileVersion")));
    qint16 servidor = 0;
    if (!ObterNumeroVersaoFTP(&servidor)) {
        m_avisos.aviso(m_erro);
        return ResultadoAtualizacao::Continuar;
    }
    // This comparison uses the unverified number only to stop early when nothing newer is offered.
    if (local >= servidor)
        return ResultadoAtualizacao::Continuar;
    // Nothing could be installed: no use downloading it.
    if (!assinatura::chavePublicaValida(m_chavePublica)) {
        m_avisos.aviso(QStringLiteral("A atualização não pode ser instalada: este programa não "
                                      "tem a chave pública do fornecedor para conferi-la. O "
                                      "sistema continua na versão atual."));
        return ResultadoAtualizacao::Continuar;
    }
    // From here on only what the publisher signed counts, the version included:
    // an old release served under a higher "Numero" changes nothing.
    if (!conferirManifesto())
        return desistir(QStringLiteral("A atualização foi recusada: %1. O sistema continua na "
                                       "versão atual.")
                            .arg(m_erro));
    // Compared again against the verified version, which can differ from the number read before
    // verification.
    if (local >= numeroVersao(m_manifesto->versao))
        return ResultadoAtualizacao::Continuar;

    m_avisos.espera(
        QStringLiteral("Aguarde, existe uma versão mais recente. O sistema será atualizado!"));
    if (!BaixarAtualizacao())
        return desistir(QStringLiteral("Erro ao baixar a atualização: ") + m_erro);
    if (!VerificarAssinatura())
        return desistir(QStringLiteral("A atualização foi recusada e o arquivo baixado foi "
                                       "apagado: %1. O sistema continua na versão atual.")
                            .arg(m_erro));
    if (!DescompactarAtualizacao())
        return desistir(QStringLiteral("A atualização não pôde ser instalada: %1. O sistema "
                                       "continua na versão atual.")
                            .arg(m_erro));
    // Reiniciar tells the caller to start the new program with iniciarNovoPrograma and then end.
    m_avisos.fim();
    return ResultadoAtualizacao::Reiniciar;
}

// Only "localhost" in any letter case, or a literal loopback address, counts. QHostAddress parses
// address literals, not host names.
bool AtualizacaoRede::servidorNestaMaquina() const
{
    const QString &host = m_config.servidor.host;
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

bool AtualizacaoRede::VerificarExisteConexaoComInternet() const
{
    // Only a system that says it is offline stops the update; one that cannot
    // tell lets the connection attempt decide.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto alcance = QNetworkInformation::instance()->reachability();
        if (alcance != QNetworkInformation::Reachability::Unknown)
            return alcance != QNetworkInformation::Reachability::Disconnected;
    }
    // Fallback when no backend can tell: any interface that is up, running, not loopback and has
    // an address counts as connected.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

bool AtualizacaoRede::ConectarAoServidorFTP()
{
    return m_ftp.conectar(m_config.servidor, &m_erro);
}

bool AtualizacaoRede::ObterNumeroVersaoFTP(qint16 *numero)
{
    const QString local = arquivo(kArquivoVersaoFtp);
    QFile::remove(local);
    // Forgets any manifest verified in an earlier call, so the later steps can only use one
    // verified from this version file.
    m_manifesto.reset();
    QString motivo;
    // An empty Progresso means andamento reports nothing; kTamanhoMaximoVersaoFtp caps how much is
    // read.
    if (!m_ftp.baixar(kRemotoVersaoFtp, local, kTamanhoMaximoVersaoFtp, {}, &motivo)) {
        m_erro = QStringLiteral("Não foi possível ler a versão disponível no servidor de "
                                "atualização: %1")
                     .arg(motivo);
        return false;
    }
    const IniFile ini(local);
    // With AbortOnBase64DecodingErrors, invalid base64 decodes to an empty array, and
    // conferirManifesto refuses that as unpublished.
    m_manifestoTexto =
        QByteArray::fromBase64(ini.readString(kSecaoVersaoFtp, kChaveManifesto).toLatin1(),
                               QByteArray::AbortOnBase64DecodingErrors);
    m_assinaturaManifesto = ini.readString(kSecaoVersaoFtp, kChaveAssinaturaManifesto);
    // Only to know whether an update is offered at all; conferirManifesto
    // decides whether it may be installed.
    const auto oferecido = ManifestoAtualizacao::ler(m_manifestoTexto);
    *numero = numeroVersao(oferecido ? oferecido->versao
                                     : ini.readString(kSecaoVersaoFtp, kChaveNumero).trimmed());
    return true;
}

// The signature is checked over the exact decoded bytes before they are parsed, so only signed
// text reaches m_manifesto. Every failure leaves m_manifesto empty.
bool AtualizacaoRede::conferirManifesto()
{
    m_manifesto.reset();
    if (m_manifestoTexto.isEmpty()) {
        m_erro = QStringLiteral("o servidor não publicou a assinatura da atualização");
        return false;
    }
    if (!assinatura::verificarTexto(m_manifestoTexto, m_assinaturaManifesto, m_chavePublica,
                                    &m_erro))
        return false;
    m_manifesto = ManifestoAtualizacao::ler(m_manifestoTexto);
    if (!m_manifesto) {
        m_erro = QStringLiteral("a versão publicada não tem a forma esperada");
        return false;
    }
    // Example: a manifest naming 80000000 bytes with tamanhoMaximo 50000000 is refused before
    // anything is downloaded.
    if (m_manifesto->tamanho > m_config.servidor.tamanhoMaximo) {
        m_erro = QStringLiteral("a atualização tem %1 bytes, acima do limite de %2 bytes (chave "
                                "\"%3\" do Redu.ini)")
                     .arg(m_manifesto->tamanho)
                     .arg(m_config.servidor.tamanhoMaximo)
                     .arg(kChaveTamanhoMaximoFtp);
        m_manifesto.reset();
        return false;
    }
    return true;
}

bool AtualizacaoRede::BaixarAtualizacao()
{
    const QString zip = arquivo(kArquivoAtualizacao);
    QFile::remove(zip);
    const qint64 tamanho = m_ftp.tamanho(kRemotoAtualizacao, &m_erro);
    if (tamanho < 0)
        return false;
    // Refused before a byte is transferred; the transfer itself stops at the
    // size the signed manifest names, whatever the server announced.
    const qint64 limite = m_manifesto ? m_manifesto->tamanho : m_config.servidor.tamanhoMaximo;
    // Example: with the manifest at 10000, the maximum at 50000 and 12000 announced, the download
    // is refused, and the message names 10000, the smaller limit.
    if (tamanho > m_config.servidor.tamanhoMaximo || tamanho > limite) {
        m_erro = QStringLiteral("o servidor anuncia %1 bytes para \"%2\", mais que os %3 bytes "
                                "esperados")
                     .arg(tamanho)
                     .arg(kRemotoAtualizacao)
                     .arg(qMin(limite, m_config.servidor.tamanhoMaximo));
        return false;
    }
    // The announced size is the scale for the progress notices and is what FnTamanhoTotal returns.
    m_tamanhoTotal = static_cast<qint32>(tamanho);
    m_avisos.inicio(maximoProgresso(m_tamanhoTotal));
    // curl_easy_perform calls this on this thread while it blocks, so processEvents keeps the
    // interface responsive. A total of zero shows no progress.
    const auto progresso = [this](qint64 transferidos) {
        if (m_tamanhoTotal == 0)
            return;
        QCoreApplication::processEvents();
        if (const auto textos = textosProgresso(transferidos, m_tamanhoTotal))
            m_avisos.andamento(*textos);
    };
    return m_ftp.baixar(kRemotoAtualizacao, zip, qMin(limite, m_config.servidor.tamanhoMaximo),
                        progresso, &m_erro);
}

// Reads the archive back from disk and compares its size and SHA-256 with the verified manifest. A
// missing manifest also fails, and the archive is deleted on any failure so nothing unchecked
// remains to unpack.
bool AtualizacaoRede::VerificarAssinatura()
{
    const QString zip = arquivo(kArquivoAtualizacao);
    QByteArray resumo;
    qint64 tamanho = -1;
    bool ok = m_manifesto && resumoArquivo(zip, &resumo, &tamanho, &m_erro);
    if (ok && (tamanho != m_manifesto->tamanho || resumo != m_manifesto->sha256)) {
        m_erro = QStringLiteral("o arquivo baixado não confere com a assinatura publicada");
        ok = false;
    } else if (!m_manifesto) {
        m_erro = QStringLiteral("o servidor não publicou a assinatura da atualização");
    }
    if (!ok)
        QFile::remove(zip);
    return ok;
}

bool AtualizacaoRede::DescompactarAtualizacao()
{
    const QString zip = arquivo(kArquivoAtualizacao);
    const QString preparacao = arquivo(kPastaPreparacao);
    const auto limpar = [&] {
        QDir(preparacao).removeRecursively();
        QFile::remove(zip);
    };
    // Leftovers from an earlier attempt are removed so that only this archive's files get moved.
    QDir(preparacao).removeRecursively();
    if (!QDir().mkpath(preparacao)) {
        m_erro = QStringLiteral("não foi possível criar a pasta \"%1\"").arg(preparacao);
        limpar();
        return false;
    }
    if (!zip::extrair(zip, preparacao, &m_erro)) {
        limpar();
        return false;
    }
    // The program file must be there as a plain file carrying the version the
    // manifest promised: a folder or a link of that name is not a program,
    // and another version would offer the same update again at every start.
    const QString novo = QDir(preparacao).filePath(kArquivoPrograma);
    const QFileInfo info(novo);
    if (!info.exists() || info.isSymLink() || !info.isFile()) {
        m_erro = QStringLiteral("o arquivo compactado não contém o programa \"%1\"")
                     .arg(kArquivoPrograma);
        limpar();
        return false;
    }
    const QString versaoNova = VerificaVersaoArquivo(novo, QStringLiteral("FileVersion"));
    if (m_manifesto && versaoNova != m_manifesto->versao) {
        m_erro = QStringLiteral("o programa do arquivo compactado é da versão \"%1\", não da %2 "
                                "publicada")
                     .arg(versaoNova, m_manifesto->versao);
        limpar();
        return false;
    }
    // The new program gets owner and user read, write and execute, plus whatever permissions the
    // current program file already has, so rights already granted on the installation are kept.
    const QString programa = arquivo(kArquivoPrograma);
    const QFileDevice::Permissions executavel = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser | QFileDevice::ExeUser;
    const QFileDevice::Permissions permissoes =
        QFileInfo::exists(programa) ? QFile::permissions(programa) | executavel : executavel;
    // isExecutable confirms the result; a successful setPermissions alone is not taken as proof.
    if (!QFile::setPermissions(novo, QFile::permissions(novo) | permissoes) ||
        !QFileInfo(novo).isExecutable()) {
        m_erro = QStringLiteral("o programa \"%1\" do arquivo compactado não pôde ser tornado "
                                "executável")
                     .arg(kArquivoPrograma);
        limpar();
        return false;
    }
    // limpar runs on success too: after the moves, the preparation folder holds no files and the
    // archive is no longer needed.
    const bool ok = moverParaOLugar(preparacao);
    limpar();
    return ok;
}

// Moves every file of the preparation folder over the installation. Each
// file it replaces is first set aside (the program file as "navelo_Backup",
// the others in a folder beside the preparation folder, removed at the end);
// when one move fails, every step done so far is undone in reverse order, so
// the installation is as it was.
bool AtualizacaoRede::moverParaOLugar(const QString &preparacao)
{
    const QDir origem(preparacao);
    const QDir destino(m_pasta);
    // Replaced files other than the program go into this sibling folder. It is cleared first, so
    // it holds only this run's files.
    const QString guardados = arquivo(kPastaPreparacao + QStringLiteral("-substituidos"));
    QDir(guardados).removeRecursively();
    const QString backup = arquivo(kArquivoProgramaBackup);

    struct Passo
    {
        QString de;
        QString para;
    };
    // feitos lists every rename in order. desfazer renames them back newest first, then removes
    // the folders this run created, deepest first.
    QList<Passo> feitos;
    QStringList pastasCriadas;
    const auto mover = [&](const QString &de, const QString &para) {
        if (!QFile::rename(de, para))
            return false;
        feitos.append({de, para});
        return true;
    };
    const auto desfazer = [&] {
        for (auto it = feitos.crbegin(); it != feitos.crend(); ++it)
            QFile::rename(it->para, it->de);
        for (auto it = pastasCriadas.crbegin(); it != pastasCriadas.crend(); ++it)
            QDir().rmdir(*it);
        QDir(guardados).removeRecursively();
    };

    QStringList arquivos;
    // Hidden and system files are included. Folders are not listed themselves; they are only
    // created as files need them.
    QDirIterator it(preparacao, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << origem.relativeFilePath(it.next());
    std::sort(arquivos.begin(), arquivos.end());

    // The backup of an earlier update gives way too, and comes back on failure.
    if (QFileInfo(backup).isFile()) {
        const QString anterior = QDir(guardados).filePath(kArquivoProgramaBackup);
        if (!QDir().mkpath(guardados) || !mover(backup, anterior)) {
            m_erro = QStringLiteral("\"%1\" não pôde ser substituído").arg(kArquivoProgramaBackup);
            return false;
        }
    }
    for (const QString &relativo : std::as_const(arquivos)) {
        const QString novo = origem.filePath(relativo);
        const QString alvo = destino.filePath(relativo);
        // Make the folders the file goes into, remembering which were new.
        QStringList faltando;
        // Walks up to the first existing folder. Example: for "lib/x/a.so" with no "lib" present,
        // faltando becomes lib then lib/x, and they are created in that order.
        for (QFileInfo pasta(QFileInfo(alvo).path()); !pasta.exists();
             pasta = QFileInfo(pasta.path()))
            faltando.prepend(pasta.filePath());
        for (const QString &pasta : std::as_const(faltando)) {
            if (!QDir().mkdir(pasta)) {
                m_erro = QStringLiteral("não foi possível criar a pasta \"%1\"").arg(pasta);
                desfazer();
                return false;
            }
            pastasCriadas << pasta;
        }
        const QFileInfo atual(alvo);
        // isSymLink also catches a dangling link, for which exists() is false.
        if (atual.exists() || atual.isSymLink()) {
            // The program file goes to the backup name, which stays after success. Every other
            // replaced file goes into the folder removed at the end.
            const QString guardado =
                relativo == kArquivoPrograma ? backup : QDir(guardados).filePath(relativo);
            QDir().mkpath(QFileInfo(guardado).path());
            // A folder where a file must go is refused rather than moved.
            if (atual.isDir() || !mover(alvo, guardado)) {
                m_erro = QStringLiteral("\"%1\" não pôde ser substituído").arg(relativo);
                desfazer();
                return false;
            }
        }
        if (!mover(novo, alvo)) {
            m_erro =
                QStringLiteral("\"%1\" não pôde ser colocado na pasta do programa").arg(relativo);
            desfazer();
            return false;
        }
    }
    // Reached only when every file is in place; the replaced files other than the program backup
    // are deleted.
    QDir(guardados).removeRecursively();
    return true;
}

// The path saved at construction now holds the new program, because the moves replaced that file
// by renaming. The new process starts in the program's folder.
bool AtualizacaoRede::iniciarNovoPrograma() const
{
    const QString programa =
        m_programaEmExecucao.isEmpty() ? arquivo(kArquivoPrograma) : m_programaEmExecucao;
    return QProcess::startDetached(programa, {}, QFileInfo(programa).path());
}

} // namespace navelo
