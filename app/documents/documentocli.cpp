/*
 * Generates documents as PDF from the command line. executar parses option/value pairs, checks
 * every input, opens the MySQL database named in an INI file and writes one PDF for one or more
 * members. The cheap checks (options, document name, member IDs, dates, JSON data, output folder)
 * run before the ones that need the database, and all members are found before anything is drawn.
 * Cards go into one batch, while any other document is built per member after locating that member
 * in tblsocio, and is appended to the first. The password check and database failures return
 * status 1; every other failure returns status 2.
 */
#include "documentocli.h"

#include "connectionsettings.h"
#include "datamodule.h"
#include "documentos.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>

#include <optional>

namespace navelo::documentos {

namespace {

// Appended to the messages for an unknown option, a missing value and a missing required option.
const QString kUso =
    QStringLiteral("Uso: navelo-documento --ini ARQUIVO --documento NOME --socio ID[,ID...] "
                   "[--emissao DD/MM/AAAA] [--dados ARQUIVO.json] --pdf SAIDA.pdf");

// The closed-season request's inputs by the captions of its screen. Inputs
// absent from --dados keep the screen's pre-fills: the vessel's RGP, state
// and owner CPF are each member's own.
enum class Entrada
{
    Texto,
    Data,
};
// Ties a JSON key to one DadosDefeso member: texto is set for text inputs and data for dates, and
// the other one is null.
struct CampoDefeso
{
    const char *rotulo;
    Entrada tipo;
    QString DadosDefeso::*texto;
    QDate DadosDefeso::*data;
};
// Order matters, because dadosDigitados stores positions in this list.
const QList<CampoDefeso> &camposDefeso()
{
    static const QList<CampoDefeso> campos = {
        {"Nº Publicação", Entrada::Texto, &DadosDefeso::publicacao, nullptr},
        {"Data da Publicação", Entrada::Data, nullptr, &DadosDefeso::dataPublicacao},
        {"Área", Entrada::Texto, &DadosDefeso::area, nullptr},
        {"1º Período (Início)", Entrada::Data, nullptr, &DadosDefeso::inicio1},
        {"1º Período (Fim)", Entrada::Data, nullptr, &DadosDefeso::fim1},
        {"2º Período (Início)", Entrada::Data, nullptr, &DadosDefeso::inicio2},
        {"2º Período (Fim)", Entrada::Data, nullptr, &DadosDefeso::fim2},
        {"Espécies capturadas proibidas", Entrada::Texto, &DadosDefeso::especies, nullptr},
        {"Nº RGP", Entrada::Texto, &DadosDefeso::rgp, nullptr},
        {"UF", Entrada::Texto, &DadosDefeso::uf, nullptr},
        {"AB", Entrada::Texto, &DadosDefeso::ab, nullptr},
        {"Nº Tripulantes", Entrada::Texto, &DadosDefeso::tripulantes, nullptr},
        {"CPF Proprietário", Entrada::Texto, &DadosDefeso::cpfProprietario, nullptr},
        {"Entidade", Entrada::Texto, &DadosDefeso::entidade, nullptr},
        {"CNPJ nº", Entrada::Texto, &DadosDefeso::cnpj, nullptr},
    };
    return campos;
}

// Status 2 unless another is given.
Resultado falha(const QString &erro, int status = 2)
{
    return {status, erro};
}

// One document of one member (the current row of tblsocio).
relatorio::Documento doSocio(TDM &dm, const QString &nome, const QDate &emissao)
{
    // Names are matched exactly, and any name not listed here gives the affiliation declaration.
    // Cards and the closed-season request must therefore be handled before this is called.
    if (nome == QLatin1String("autodeclaracao"))
        return autodeclaracao(dm, emissao);
    if (nome == QLatin1String("residencia-ministerio"))
        return residencia(dm, Residencia::Ministerio, emissao);
    if (nome == QLatin1String("residencia-particular"))
        return residencia(dm, Residencia::Particular, emissao);
    if (nome == QLatin1String("licenca"))
        return licenca(dm, emissao);
    if (nome == QLatin1String("representacao"))
        return representacao(dm, emissao);
    return filiacao(dm, emissao);
}

class Conexao
{
public:
    explicit Conexao(const QString &nome) : m_nome(nome) {}
    // Closes and removes the named connection whenever executar returns, early failures included.
    // Because it is declared before the TDM, it is destroyed after the TDM.
    ~Conexao()
    {
        if (QSqlDatabase::contains(m_nome)) {
            // database(name, false) fetches the connection without opening it again.
            QSqlDatabase::database(m_nome, false).close();
            QSqlDatabase::removeDatabase(m_nome);
        }
    }
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

private:
    QString m_nome;
};

} // namespace

QStringList nomesDeDocumentos()
{
    // The names --documento accepts, listed in this order in the error for an unknown name.
    return QStringList{QStringLiteral("autodeclaracao"),
                       QStringLiteral("residencia-ministerio"),
                       QStringLiteral("residencia-particular"),
                       QStringLiteral("filiacao"),
                       QStringLiteral("carteira"),
                       QStringLiteral("seguro-defeso"),
                       QStringLiteral("licenca"),
                       QStringLiteral("representacao")};
}

Resultado executar(const QStringList &argumentos)
{
    QHash<QString, QString> opcoes;
    static const QStringList conhecidas = {QStringLiteral("--ini"),   QStringLiteral("--documento"),
                                           QStringLiteral("--socio"), QStringLiteral("--emissao"),
                                           QStringLiteral("--dados"), QStringLiteral("--pdf")};
    // Arguments are read in pairs, and a value is never checked against the option names. "--ini
    // a.ini --pdf" fails on the missing value of --pdf, while "--ini --pdf" takes "--pdf" as the
    // INI path.
    for (int i = 0; i < argumentos.size(); i += 2) {
        const QString &opcao = argumentos[i];
        if (!conhecidas.contains(opcao))
            return falha(QStringLiteral("Opção desconhecida: %1\n%2").arg(opcao, kUso));
        if (i + 1 >= argumentos.size())
            return falha(QStringLiteral("Falta o valor de %1\n%2").arg(opcao, kUso));
        // A repeated option is refused rather than overriding the first one.
        if (opcoes.contains(opcao))
            return falha(QStringLiteral("Opção repetida: %1").arg(opcao));
        opcoes.insert(opcao, argumentos[i + 1]);
    }
    // Only --emissao and --dados are optional.
    for (const char *obrigatoria : {"--ini", "--documento", "--socio", "--pdf"})
        if (!opcoes.contains(QLatin1String(obrigatoria)))
            return falha(
                QStringLiteral("Falta a opção %1\n%2").arg(QLatin1String(obrigatoria), kUso));

    const QString documento = opcoes.value(QStringLiteral("--documento"));
    if (!nomesDeDocumentos().contains(documento))
        return falha(QStringLiteral("Documento desconhecido: %1 (documentos: %2)")
                         .arg(documento, nomesDeDocumentos().join(QStringLiteral(", "))));

    QList<int> socios;
    // Each comma-separated part must be a positive integer after trimming: "3, 7" gives 3 and 7,
    // while "3,,7" fails on the empty part. Duplicates are kept, so "3,3" produces the member's
    // document twice.
    for (const QString &parte : opcoes.value(QStringLiteral("--socio")).split(QLatin1Char(','))) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            return falha(QStringLiteral("Sócio inválido: \"%1\"").arg(parte));
        socios << id;
    }

    QHash<int, QString> dadosDigitados; // by the input's place in camposDefeso()

    // Defaults to today; a given date must parse with the dd/MM/yyyy format.
    QDate emissao = QDate::currentDate();
    if (opcoes.contains(QStringLiteral("--emissao"))) {
        const QString texto = opcoes.value(QStringLiteral("--emissao"));
        emissao = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!emissao.isValid())
            return falha(
                QStringLiteral("Data de emissão inválida: \"%1\" (use DD/MM/AAAA)").arg(texto));
    }

    if (opcoes.contains(QStringLiteral("--dados"))) {
        QFile arquivo(opcoes.value(QStringLiteral("--dados")));
        if (!arquivo.open(QIODevice::ReadOnly))
            return falha(QStringLiteral("Não foi possível ler o arquivo de dados %1: %2")
                             .arg(arquivo.fileName(), arquivo.errorString()));
        QJsonParseError erro;
        const QJsonDocument json = QJsonDocument::fromJson(arquivo.readAll(), &erro);
        if (erro.error != QJsonParseError::NoError || !json.isObject())
            return falha(QStringLiteral("O arquivo de dados %1 não é um objeto JSON válido.")
                             .arg(arquivo.fileName()));
        // Only the closed-season request has inputs of its own.
        const QJsonObject objeto = json.object();
        // For any document other than seguro-defeso, every key is an error because indice stays
        // -1. Keys must match a caption exactly, accents included.
        for (auto it = objeto.begin(); it != objeto.end(); ++it) {
            int indice = -1;
            if (documento == QLatin1String("seguro-defeso"))
                for (int i = 0; i < camposDefeso().size(); ++i)
                    if (it.key() == QString::fromUtf8(camposDefeso()[i].rotulo))
                        indice = i;
            if (indice < 0)
                return falha(QStringLiteral("O documento %1 não tem o campo \"%2\".")
                                 .arg(documento, it.key()));
            // Dates must also be JSON strings. They are checked here, so a bad one fails before
            // the database is opened.
            if (!it.value().isString())
                return falha(QStringLiteral("O campo \"%1\" deve ser um texto.").arg(it.key()));
            const QString v = it.value().toString();
            if (camposDefeso()[indice].tipo == Entrada::Data &&
                !QDate::fromString(v.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
                return falha(QStringLiteral("Data inválida no campo \"%1\": \"%2\" (use "
                                            "DD/MM/AAAA)")
                                 .arg(it.key(), v));
            // The raw text is kept, and dates are parsed again when applied to each member.
            dadosDigitados.insert(indice, v);
        }
    }

    const QString saida = opcoes.value(QStringLiteral("--pdf"));
    const QFileInfo infoSaida(saida);
    // Only the folder is checked here; whether the file can be written is known only when
    // gravarPdf runs.
    if (!infoSaida.absoluteDir().exists())
        return falha(QStringLiteral("A pasta do arquivo %1 não existe.").arg(saida));

    const QString caminhoIni = opcoes.value(QStringLiteral("--ini"));
    if (!QFileInfo(caminhoIni).isFile())
        return falha(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(caminhoIni));
    const IniFile ini(caminhoIni);
    QString erro;
    // A failed password check returns status 1 with the message it filled in.
    if (!verificarSenhaGuardada(ini, &erro))
        return falha(erro, 1);
    const ConnectionSettings config = readConnectionSettings(ini);
    const QString nomeConexao = QStringLiteral("navelo-documento");
    Conexao conexao(nomeConexao);
    // Opens the database under the connection name that Conexao removes on return.
    if (!openMySql(nomeConexao, config, config.database, 30000, &erro))
        return falha(QStringLiteral("Não foi possível abrir a base de dados: %1").arg(erro), 1);
    TDM dm(nomeConexao);
    const auto falhas = dm.openAll();
    if (!falhas.isEmpty())
        return falha(QStringLiteral("Não foi possível abrir a tabela %1: %2")
                         .arg(falhas.first().dataset, falhas.first().error),
                     1);

    // Every member is checked before anything is drawn or written.
    for (const int id : socios)
        if (dm.tblsocio->rowOf(id) < 0)
            return falha(QStringLiteral("Sócio não encontrado: %1").arg(id));

    relatorio::Documento pdf;
    // The validity days are read once and every member's card goes into one batch. One member
    // lacking what a card needs fails the whole run.
    if (documento == QLatin1String("carteira")) {
        const int dias = diasDeValidade(dm);
        QList<Cartao> lote;
        for (const int id : socios) {
            const std::optional<Cartao> c = cartao(dm, id, emissao, dias);
            if (!c)
                return falha(QStringLiteral("O sócio %1 não tem data de cadastro ou tipo de "
                                            "sócio: a carteira não pode ser emitida.")
                                 .arg(id));
            lote << *c;
        }
        pdf = carteiras(dm, lote);
    } else {
        for (int i = 0; i < socios.size(); ++i) {
            // Positions tblsocio on the member, because the builders read its current row.
            dm.tblsocio->locate(socios[i]);
            relatorio::Documento um;
            if (documento == QLatin1String("seguro-defeso")) {
                // The screen's pre-fills for this member, then what was given.
                DadosDefeso dados = dadosDefeso(dm, QDate::currentDate());
                // Only the inputs present in --dados override; the rest keep this member's
                // pre-fills.
                for (auto it = dadosDigitados.begin(); it != dadosDigitados.end(); ++it) {
                    const CampoDefeso &campo = camposDefeso()[it.key()];
                    if (campo.tipo == Entrada::Data)
                        dados.*campo.data =
                            QDate::fromString(it.value().trimmed(), QStringLiteral("dd/MM/yyyy"));
                    else
                        dados.*campo.texto = it.value();
                }
                um = seguroDefeso(dm, dados, emissao);
            } else {
                um = doSocio(dm, documento, emissao);
            }
            // The first member's document is the base and each later one is appended, so the pages
            // follow the order of --socio.
            if (i == 0)
                pdf = um;
            else
                pdf.anexar(um);
        }
    }
    // A failed write returns the default status 2.
    if (!relatorio::gravarPdf(pdf, saida, &erro))
        return falha(erro);
    return {};
}

} // namespace navelo::documentos
