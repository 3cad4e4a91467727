/*
 * Replaces the local program file with a newer copy from the update folder, and later deletes the
 * copy it moved aside. AtualizarExecutavel reads the FileVersion text of both files and does
 * nothing unless the new one compares greater. It then renames the local file aside, copies the
 * new one in and gives it the old permissions plus owner and user read, write and execute. A
 * failed rename or copy leaves or restores the old file and returns Continuar.
 * removerProgramaAntigo runs at a later start to delete the renamed file.
 */
#include "folderupdate.h"

#include "fileversion.h"
#include "updatesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace navelo {
namespace {

constexpr auto kPermissoesPrograma = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                     QFileDevice::WriteUser | QFileDevice::ExeUser;

QString falha(const QString &motivo)
{
    return QStringLiteral("Não foi possível atualizar o executável: %1").arg(motivo);
}

} // namespace

ResultadoAtualizacao AtualizarExecutavel(const QString &pastaPrograma, const QString &caminho,
                                         const AvisosAtualizacao &avisos)
{
    const QString local = QDir(pastaPrograma).filePath(kArquivoPrograma);
    const QString novo = QDir(caminho).filePath(kArquivoPrograma);
    const QString versaoLocal = VerificaVersaoArquivo(local, QStringLiteral("FileVersion"));
    const QString versaoNova = VerificaVersaoArquivo(novo, QStringLiteral("FileVersion"));
    // A missing file or record gives an empty version, so a missing update file never counts as
    // newer, while a missing local one loses to any non-empty new version.
    if (QString::compare(versaoNova, versaoLocal, Qt::CaseSensitive) <= 0)
        return ResultadoAtualizacao::Continuar;

    avisos.espera(QStringLiteral("Aguarde, atualizando executável..."));
    QThread::msleep(20);

    const QString antigo = QDir(pastaPrograma).filePath(kArquivoProgramaAntigo);
    const bool haviaLocal = QFileInfo::exists(local);
    // Read before the rename, while local still names the current file; the program bits are added
    // so the copy can run even if the source lacked them.
    const QFileDevice::Permissions permissoes =
        (haviaLocal ? QFile::permissions(local) : QFile::permissions(novo)) | kPermissoesPrograma;

    // Clears a leftover old copy, since QFile::rename fails when the target name already exists.
    QFile::remove(antigo);
    QFile arquivoLocal(local);
    if (haviaLocal && !arquivoLocal.rename(antigo)) {
        avisos.fim();
        avisos.aviso(falha(QStringLiteral("\"%1\" não pôde ser renomeado para \"%2\" (%3).")
                               .arg(local, kArquivoProgramaAntigo, arquivoLocal.errorString())));
        return ResultadoAtualizacao::Continuar;
    }
    QFile arquivoNovo(novo);
    if (!arquivoNovo.copy(local)) {
        const QString motivo = arquivoNovo.errorString();
        // A partial copy is removed before the old file is renamed back.
        QFile::remove(local);
        if (haviaLocal)
            QFile::rename(antigo, local);
        avisos.fim();
        avisos.aviso(falha(QStringLiteral("a cópia de \"%1\" falhou (%2). O programa atual foi "
                                          "mantido.")
                               .arg(novo, motivo)));
        return ResultadoAtualizacao::Continuar;
    }
    QFile::setPermissions(local, permissoes);
    if (haviaLocal)
        QFile::setPermissions(antigo, QFile::permissions(antigo) | QFileDevice::WriteOwner |
                                          QFileDevice::WriteUser);
    avisos.fim();
    return ResultadoAtualizacao::Encerrar;
}

bool removerProgramaAntigo(const QString &pastaPrograma)
{
    const QString antigo = QDir(pastaPrograma).filePath(kArquivoProgramaAntigo);
    if (!QFileInfo::exists(antigo))
        return true;
    // Someone may have started the old copy by hand; it stays while it runs.
    if (QCoreApplication::instance() &&
        QFileInfo(QCoreApplication::applicationFilePath()) == QFileInfo(antigo))
        return false;
    return QFile::remove(antigo);
}

} // namespace navelo
