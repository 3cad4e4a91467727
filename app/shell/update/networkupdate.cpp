#include "networkupdate.h"

#include "apppaths.h"
#include "fileversion.h"
#include "inifile.h"
#include "updatesignature.h"
#include "ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>

#include <algorithm>

namespace navelo {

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

QString AtualizacaoRede::arquivo(const QString &nome) const
{
    return QDir(m_pasta).filePath(nome);
}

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
    if (local >= servidor)
        return ResultadoAtualizacao::Continuar;
    // Nothing could be installed: no use downloading it.
    if (!assinatura::chavePublicaValida(m_chavePublica)) {
        m_avisos.aviso(QStringLiteral("A atualização não pode ser instalada: este programa não "
                                      "tem a chave pública do fornecedor para conferi-la. O "
                                      "sistema continua na versão atual."));
        return ResultadoAtualizacao::Continuar;
    }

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
    m_avisos.fim();
    return ResultadoAtualizacao::Reiniciar;
}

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
    QString motivo;
    if (!m_ftp.baixar(kRemotoVersaoFtp, local, {}, &motivo)) {
        m_erro = QStringLiteral("Não foi possível ler a versão disponível no servidor de "
                                "atualização: %1")
                     .arg(motivo);
        return false;
    }
    *numero = numeroVersao(IniFile(local).readString(kSecaoVersaoFtp, kChaveNumero).trimmed());
    return true;
}

bool AtualizacaoRede::BaixarAtualizacao()
{
    const QString zip = arquivo(kArquivoAtualizacao);
    QFile::remove(zip);
    const qint64 tamanho = m_ftp.tamanho(kRemotoAtualizacao, &m_erro);
    if (tamanho < 0)
        return false;
    m_tamanhoTotal = static_cast<qint32>(tamanho);
    m_avisos.inicio(maximoProgresso(m_tamanhoTotal));
    const auto progresso = [this](qint64 transferidos) {
        if (m_tamanhoTotal == 0)
            return;
        QCoreApplication::processEvents();
        if (const auto textos = textosProgresso(transferidos, m_tamanhoTotal))
            m_avisos.andamento(*textos);
    };
    return m_ftp.baixar(kRemotoAtualizacao, zip, progresso, &m_erro);
}

bool AtualizacaoRede::VerificarAssinatura()
{
    const QString zip = arquivo(kArquivoAtualizacao);
    const QString publicada =
        IniFile(arquivo(kArquivoVersaoFtp)).readString(kSecaoVersaoFtp, kChaveAssinatura);
    if (assinatura::verificarArquivo(zip, publicada, m_chavePublica, &m_erro))
        return true;
    QFile::remove(zip);
    return false;
}

bool AtualizacaoRede::DescompactarAtualizacao()
{
    const QString zip = arquivo(kArquivoAtualizacao);
    const QString programa = arquivo(kArquivoPrograma);
    const QString backup = arquivo(kArquivoProgramaBackup);

    QStringList entradas;
    if (!zip::listarEntradasSeguras(zip, &entradas, &m_erro)) {
        QFile::remove(zip);
        return false;
    }
    const bool temPrograma = std::any_of(entradas.cbegin(), entradas.cend(), [](const QString &e) {
        return QDir::cleanPath(QString(e).replace(u'\\', u'/')) == kArquivoPrograma;
    });
    if (!temPrograma) {
        m_erro = QStringLiteral("o arquivo compactado não contém o programa \"%1\"")
                     .arg(kArquivoPrograma);
        QFile::remove(zip);
        return false;
    }

    QFile::remove(backup);
    const bool haviaPrograma = QFileInfo::exists(programa);
    const QFileDevice::Permissions permissoes =
        haviaPrograma ? QFile::permissions(programa)
                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QFile arquivoPrograma(programa);
    if (haviaPrograma && !arquivoPrograma.rename(backup)) {
        m_erro = QStringLiteral("\"%1\" não pôde ser renomeado para \"%2\" (%3)")
                     .arg(programa, kArquivoProgramaBackup, arquivoPrograma.errorString());
        QFile::remove(zip);
        return false;
    }
    if (!zip::extrair(zip, m_pasta, &m_erro)) {
        if (haviaPrograma) {
            QFile::remove(programa);
            QFile::rename(backup, programa);
        }
        QFile::remove(zip);
        return false;
    }
    // The program file must stay runnable whatever the archive recorded.
    QFile::setPermissions(programa, QFile::permissions(programa) | permissoes);
    QFile::remove(zip);
    return true;
}

bool AtualizacaoRede::iniciarNovoPrograma() const
{
    const QString programa =
        m_programaEmExecucao.isEmpty() ? arquivo(kArquivoPrograma) : m_programaEmExecucao;
    return QProcess::startDetached(programa, {}, QFileInfo(programa).path());
}

} // namespace navelo
