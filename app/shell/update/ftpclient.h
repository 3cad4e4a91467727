#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace navelo {

struct ServidorAtualizacao;

// The few FTP operations the network update needs, over libcurl: passive mode,
// binary transfers, no proxy, no keep-alive probes, 60 seconds for any reply
// of the server and the server's time limits for every operation. The control connection is kept
// between operations and closed with the object. Errors come back as Portuguese text followed by
// the library's own detail in parentheses.
class ClienteFtp
{
public:
    ClienteFtp();
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp &) = delete;
    ClienteFtp &operator=(const ClienteFtp &) = delete;

    // Opens the connection and logs in (closing first any connection left open).
    bool conectar(const ServidorAtualizacao &servidor, QString *erro);
    bool conectado() const { return m_conectado; }
    void desconectar();

    // The size in bytes of a file on the server; -1 with *erro on failure.
    qint64 tamanho(const QString &remoto, QString *erro);

    // Copies a file of the server to `local`, replacing it, from its first
    // byte. `progresso` receives the bytes transferred so far each time more
    // have arrived. A file longer than `limite` bytes is given up as soon as
    // it passes the limit, and so is a transfer slower than 1 KB/s for the
    // server's `segundosSemProgresso` or longer than its `tempoMaximo`. A
    // partial file is deleted on failure.
    using Progresso = std::function<void(qint64 transferidos)>;
    bool baixar(const QString &remoto, const QString &local, qint64 limite,
                const Progresso &progresso, QString *erro);

private:
    struct Dados;
    void preparar(const QString &remoto, bool semConteudo);
    QString textoErro(int codigo) const;

    std::unique_ptr<Dados> d;
    bool m_conectado = false;
};

} // namespace navelo
