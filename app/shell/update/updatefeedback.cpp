/*
 * Turns download byte counts into the wait window's texts and bar position, and forwards each
 * update notice to the matching callback of AvisosAtualizacao, doing nothing for a callback left
 * empty. Sizes become whole KB by integer division, so the bar's maximum and its position share
 * one unit.
 */
#include "updatefeedback.h"

#include <QLocale>

#include <cmath>

namespace navelo {

int maximoProgresso(qint32 tamanhoTotal)
{
    return tamanhoTotal / 1024;
}

std::optional<ProgressoDownload> textosProgresso(qint64 transferidos, qint32 tamanhoTotal)
{
    const qint64 total = tamanhoTotal / 1024;
    if (total <= 0)
        return std::nullopt;
    const qint64 kb = transferidos / 1024;
    const QLocale locale;
    ProgressoDownload p;
    p.porcentagem = QStringLiteral("Porcentagem: %1%")
                        .arg(std::llround(static_cast<double>(kb) * 100.0 / total));
    p.transmitidos = QStringLiteral("Transmitidos: %1 KB de %2 KB")
                         .arg(locale.toString(kb), locale.toString(total));
    p.posicao = static_cast<int>(kb);
    return p;
}

void AvisosAtualizacao::espera(const QString &mensagem) const
{
    if (mostrarEspera)
        mostrarEspera(mensagem);
}

void AvisosAtualizacao::inicio(int maximo) const
{
    if (iniciarProgresso)
        iniciarProgresso(maximo);
}

void AvisosAtualizacao::andamento(const ProgressoDownload &p) const
{
    if (progresso)
        progresso(p);
}

void AvisosAtualizacao::fim() const
{
    if (fecharEspera)
        fecharEspera();
}

void AvisosAtualizacao::aviso(const QString &mensagem) const
{
    if (informar)
        informar(mensagem);
}

} // namespace navelo
