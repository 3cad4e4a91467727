#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace navelo {

// Brings the database schema up to date at start, before anything else touches
// the database. Redu.ini's Atualizado/Data remembers the date of the newest
// entry of the dated statement list; every entry of that date or later runs
// again, and a statement that fails (the column or table is already there) is
// skipped. A database created by older scripts thereby reaches the current
// schema. The work uses a connection of its own, opened from the keys of
// section "BASE DE DADOS".
class MigracaoEsquema
{
    Q_DISABLE_COPY_MOVE(MigracaoEsquema)

public:
    enum class Resultado
    {
        Pendente,        // nothing run yet, or prepared and waiting for the update
        Concluida,       // the list was run through and Data written
        BaseNaoDefinida, // empty database name: nothing applied
        PortaInvalida,   // "Porta" is not a whole number: nothing applied
        TempoEsgotado,   // no connection after every attempt: nothing applied
        DataInvalida,    // the remembered date is not a date: nothing applied
        GravacaoFalhou   // the list ran, but Redu.ini could not be written
    };

    static constexpr int kTentativasPadrao = 60;
    static const QString kDataInicial;
    static const QString kMensagemTempo;
    static const QString kConexaoPadrao;

    explicit MigracaoEsquema(QString caminhoIni, QString nomeConexao = kConexaoPadrao);
    ~MigracaoEsquema();

    // Connection attempts before giving up; each failed attempt counts as one.
    void setTentativas(int tentativas);
    int tentativas() const;

    // Reads the remembered date (writing 01/01/1900 when it is missing),
    // checks the database name and opens the connection. False when the update
    // must not run; mensagem() then holds what to tell the person.
    bool preparar();

    // Runs the list. `avanco` is called once per entry, skipped ones included,
    // with the number of entries seen so far. False when the run stopped
    // before the end (an invalid remembered date, Redu.ini not writable).
    bool atualizar(const std::function<void(int)> &avanco = {});

    // Closes and forgets the connection.
    void fechar();

    Resultado resultado() const;
    // The message the person must see; empty when the outcome is silent.
    QString mensagem() const;
    // The last error of the connection or of Redu.ini, for logs.
    QString ultimoErro() const;

    // The date read from Redu.ini (after the default was put in).
    QString dataLembrada() const;
    // The date of the last entry examined; after a complete run, the date
    // written to Redu.ini.
    QString ultimaData() const;
    // Entries of the list, the end mark not counted.
    int totalComandos() const;
    int comandosAplicados() const;
    int comandosRecusados() const;

    // The statements the last run could not apply, with the server's words.
    struct Recusa
    {
        QString comando;
        QString erro;
    };
    const QList<Recusa> &recusas() const;

    // A date as Redu.ini and the list write it, day/month/year.
    static std::optional<QDate> lerData(const QString &texto);

private:
    bool conectar();

    QString m_caminhoIni;
    QString m_conexao;
    int m_tentativas = kTentativasPadrao;
    Resultado m_resultado = Resultado::Pendente;
    QString m_mensagem;
    QString m_erro;
    QString m_dataLembrada;
    QString m_ultimaData;
    int m_aplicados = 0;
    int m_recusados = 0;
    QList<Recusa> m_recusas;
    bool m_conectada = false;
};

} // namespace navelo
