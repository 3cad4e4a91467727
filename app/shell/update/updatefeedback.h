#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace navelo {

// How an update ends for the start sequence.
enum class ResultadoAtualizacao
{
    Continuar, // nothing installed (or refused): the start goes on
    Encerrar,  // the program file was replaced: close the main window
    Reiniciar  // a new version was unpacked: start it, then close the main window
};

// What the wait window shows while the archive is downloaded.
struct ProgressoDownload
{
    QString porcentagem;  // "Porcentagem: 50%"
    QString transmitidos; // "Transmitidos: 1.220 KB de 2.441 KB"
    int posicao = 0;      // the progress bar's position, in KB
};

// The bar's maximum for an archive of `tamanhoTotal` bytes: whole KB.
int maximoProgresso(qint32 tamanhoTotal);

// The texts for `transferidos` bytes of `tamanhoTotal`, numbers grouped with
// the separator of the default locale ("." for Portuguese). Nothing when the
// archive is smaller than 1 KB: there is no total to show a share of.
std::optional<ProgressoDownload> textosProgresso(qint64 transferidos, qint32 tamanhoTotal);

// How the updates speak to the person. The main window connects these to the
// wait window and to the message boxes; a callback left empty does nothing.
struct AvisosAtualizacao
{
    // Shows the wait window with this message (creating it when needed).
    std::function<void(const QString &mensagem)> mostrarEspera;
    // Makes the wait window's progress bar visible with this maximum.
    std::function<void(int maximo)> iniciarProgresso;
    // A new progress report; pending window messages were just processed.
    std::function<void(const ProgressoDownload &progresso)> progresso;
    // Destroys the wait window.
    std::function<void()> fecharEspera;
    // A message the person must read before the start goes on.
    std::function<void(const QString &mensagem)> informar;

    void espera(const QString &mensagem) const;
    void inicio(int maximo) const;
    void andamento(const ProgressoDownload &p) const;
    void fim() const;
    void aviso(const QString &mensagem) const;
};

} // namespace navelo
