/*
 * Brings the database schema forward on a named connection of its own, in a fixed order. preparar
 * reads the remembered date from the ini file, writing the initial date when the key is missing.
 * It then checks the database name, registers the MySQL connection and opens it within a bounded
 * number of attempts. atualizar walks the dated statement list, runs every entry dated on or after
 * the remembered date, records each refusal and writes the last date back. fechar, which the
 * destructor also calls, closes and removes the connection. The outcome, message and last error
 * stay in members for the caller to read.
 */
#include "schemamigration.h"

#include "connectionsettings.h"
#include "inifile.h"
#include "migrationlist.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace navelo {

using namespace Qt::StringLiterals;

const QString MigracaoEsquema::kDataInicial = u"01/01/1900"_s;
const QString MigracaoEsquema::kMensagemTempo = u"Esgotado o tempo para conexão a base de dados!"_s;
const QString MigracaoEsquema::kConexaoPadrao = u"navelo_migracao"_s;

namespace {

const QString kChaveData = u"Data"_s;
constexpr int kTamanhoData = 10;

// Each attempt waits at most this long for the server, so that the whole
// series of attempts stays within about a minute, as the shell's own limit.
constexpr int kEsperaPorTentativaSegundos = 1;

} // namespace

MigracaoEsquema::MigracaoEsquema(QString caminhoIni, QString nomeConexao)
    : m_caminhoIni(std::move(caminhoIni)), m_conexao(std::move(nomeConexao))
{
}

MigracaoEsquema::~MigracaoEsquema()
{
    fechar();
}

void MigracaoEsquema::setTentativas(int tentativas)
{
    // Zero or a negative count is clamped to 1, so at least one attempt is always made.
    m_tentativas = qMax(1, tentativas);
}

int MigracaoEsquema::tentativas() const
{
    return m_tentativas;
}

std::optional<QDate> MigracaoEsquema::lerData(const QString &texto)
{
    // The format accepts one- or two-digit day and month. Anything that does not parse gives
    // nullopt.
    const QDate data = QDate::fromString(texto.trimmed(), u"d/M/yyyy"_s);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

bool MigracaoEsquema::preparar()
{
    // Everything is reset so that a second preparar starts from a clean state.
    m_resultado = Resultado::Pendente;
    m_mensagem.clear();
    m_erro.clear();
    m_dataLembrada.clear();
    m_ultimaData.clear();

    IniFile ini(m_caminhoIni);
    m_dataLembrada = ini.readString(kSecaoAtualizado, kChaveData);
    if (m_dataLembrada.isEmpty()) {
        // A folder that cannot be written does not stop the update: the date
        // is used all the same, and the final write will say so.
        ini.writeString(kSecaoAtualizado, kChaveData, kDataInicial, &m_erro);
        m_dataLembrada = kDataInicial;
    }

    const ConnectionSettings s = readConnectionSettings(ini);
    // A name that begins with a blank is rejected just like an empty one.
    if (s.database.isEmpty() || s.database.startsWith(u' ')) {
        m_resultado = Resultado::BaseNaoDefinida;
        m_mensagem = u"Base de dados "_s + s.database +
                     u" não pode ser aberta ou não definida.\nVerifique as configurações."_s;
        return false;
    }
    if (!prepararMySql(m_conexao, s, s.database, kEsperaPorTentativaSegundos, &m_erro)) {
        m_resultado = Resultado::PortaInvalida;
        m_mensagem = m_erro + u".\nVerifique as configurações."_s;
        return false;
    }
    // This is set once the connection is registered, even if opening it fails below, so that
    // fechar still removes it.
    m_conectada = true;

    if (!conectar()) {
        m_resultado = Resultado::TempoEsgotado;
        m_mensagem = kMensagemTempo;
        return false;
    }
    return true;
}

bool MigracaoEsquema::conectar()
{
    QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
    // The attempts run back to back. Each is bounded by the per-attempt wait given to
    // prepararMySql, and m_erro keeps only the last failure.
    for (int tentativa = 0; tentativa < m_tentativas; ++tentativa) {
        if (abrirMySql(db))
            return true;
        m_erro = db.lastError().text();
    }
    return false;
}

bool MigracaoEsquema::atualizar(const std::function<void(int)> &avanco)
{
    m_aplicados = 0;
    m_recusados = 0;
    m_recusas.clear();
    QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
    // An unreadable remembered date stops the run at its first entry, before any statement is
    // executed.
    const std::optional<QDate> lembrada = lerData(m_dataLembrada);
    const QStringList &lista = listaAtualizacao();

    int vistos = 0;
    for (const QString &entrada : lista) {
        if (entrada.startsWith(u'*'))
            break;
        // The first 10 characters are the entry's date, and everything after them is the statement
        // taken at 312.
        m_ultimaData = entrada.left(kTamanhoData);
        ++vistos;
        if (avanco)
            avanco(vistos);

        const std::optional<QDate> dataEntrada = lerData(m_ultimaData);
        if (!lembrada || !dataEntrada) {
            m_resultado = Resultado::DataInvalida;
            return false;
        }
        // Only entries strictly earlier than the remembered date are skipped. An entry on that
        // same date runs again. Its ADDs of columns that already exist are then refused and
        // counted in m_recusados rather than stopping the run.
        if (*dataEntrada < *lembrada)
            continue;

        // The statements are the program's own text, never input.
        QSqlQuery q(db);
        const QString comando = entrada.mid(kTamanhoData);
        if (q.exec(comando)) {
            ++m_aplicados;
        } else {
            ++m_recusados;
            m_recusas.append({comando, q.lastError().databaseText()});
        }
    }

    IniFile ini(m_caminhoIni);
    // The date written is that of the last entry seen. Since the list is in date order, this is
    // the newest date.
    if (!ini.writeString(kSecaoAtualizado, kChaveData, m_ultimaData, &m_erro)) {
        m_resultado = Resultado::GravacaoFalhou;
        return false;
    }
    m_resultado = Resultado::Concluida;
    return true;
}

void MigracaoEsquema::fechar()
{
    if (!m_conectada)
        return;
    {
        // The handle is scoped so it is released before removeDatabase drops the connection.
        QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
    m_conectada = false;
}

MigracaoEsquema::Resultado MigracaoEsquema::resultado() const
{
    return m_resultado;
}

QString MigracaoEsquema::mensagem() const
{
    return m_mensagem;
}

QString MigracaoEsquema::ultimoErro() const
{
    return m_erro;
}

QString MigracaoEsquema::dataLembrada() const
{
    return m_dataLembrada;
}

QString MigracaoEsquema::ultimaData() const
{
    return m_ultimaData;
}

int MigracaoEsquema::totalComandos() const
{
    // This counts exactly the entries that atualizar walks, stopping at the same "*" mark.
    const QStringList &lista = listaAtualizacao();
    int total = 0;
    for (const QString &entrada : lista) {
        if (entrada.startsWith(u'*'))
            break;
        ++total;
    }
    return total;
}

int MigracaoEsquema::comandosAplicados() const
{
    return m_aplicados;
}

int MigracaoEsquema::comandosRecusados() const
{
    return m_recusados;
}

const QList<MigracaoEsquema::Recusa> &MigracaoEsquema::recusas() const
{
    return m_recusas;
}

} // namespace navelo
