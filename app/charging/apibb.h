#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "boleto.h"
#include "fichaboleto.h"
#include "money.h"

// Banco do Brasil's charging API ("API Cobrança" v2): titles registered one by one and the
// titles settled in a period listed, over HTTPS with the certificate checked, after an OAuth2
// token obtained with the client credentials. The answers become plain records and the two
// text reports the office keeps ("RetornoRegistro.txt" and the time-stamped
// "-RetornoConsulta.txt"). No windows; one blocking call at a time.
//
// Secrets: the client secret, the application key and the token go to the bank only. They are
// blanked out of every text this module hands back (answers, messages), and the token's own
// answer is never kept.
namespace navelo::cobranca {

// The settings of the issuing screen's box "WebServices ".
struct CredenciaisBB
{
    QString clientId;
    QString clientSecret;
    QString keyUser; // the application key of the developer portal
    QString scope;   // empty: the registration and query scopes
    bool homologacao = false;
};

// The agreement the titles are charged under.
struct ConvenioBB
{
    BancoConfig banco;        // agencia, conta, convenio (7 digits), carteira, modalidade
    int codigoModalidade = 1; // 1 simple, 4 linked ("Carac. Titulo")
    QString indicadorPix;     // "S" asks the bank for a PIX QR code on the slip; empty: not sent
};

struct RejeicaoWeb
{
    QString campo;
    QString codigo;
    QString versao;
    QString mensagem;
    QString ocorrencia;
    QString valor;
};

// The title as the bank returned it on registration.
struct TituloRetornoWeb
{
    QDate vencimento;
    QString tipoCarteira;
    QString nossoNumero;
    QString seuNumero;
    QString especie;
    QString codigoBarras;
    QString linhaDigitavel;
    QStringList localPagamento;
    QDate dataProcessamento;
    QDate dataEmissao;
    QString usoBanco;
    std::optional<Centavos> valorTitulo;
    std::optional<Centavos> valorDesconto;
    std::optional<Centavos> valorOutraDeducao;
    std::optional<Centavos> valorJuroMulta;
    std::optional<Centavos> valorOutroAcrescimo;
    std::optional<Centavos> valorTotalCobrado;
    QStringList informativo;
};

// One title of the settled-titles list.
struct BoletoConsultado
{
    QString numeroBoletoBB;
    QDate dataRegistro;
    QDate dataVencimento;
    std::optional<Centavos> valorOriginal;
    QString carteiraConvenio;
    QString variacaoCarteiraConvenio;
    QString codigoEstadoTituloCobranca;
    QString estadoTituloCobranca;
    QString contrato;
    QDate dataMovimento;
    QDate dataCredito;
    std::optional<Centavos> valorAtual;
    std::optional<Centavos> valorPago;
};

// One answer of the bank: one per title registered, one per title listed (each carrying the
// header of the page it came in), or one for a refused query. What the bank does not send
// stays empty.
struct RetornoWeb
{
    QString codRetorno;
    QString msgRetorno;
    QString oriRetorno;
    int httpResult = 0;
    QString json; // the bank's answer as received, on one line
    QList<RejeicaoWeb> rejeicoes;

    struct
    {
        QString versao, autenticacao, usuarioServico, usuario, operacao, indice, sistemaOrigem,
            agencia, idOrigem;
        QDateTime dataHora;
        QString idProcesso;
    } header;
    QString excessao;
    struct
    {
        QString origemRetorno, nsu, codRetorno, msgRetorno;
    } controleNegocial;
    struct
    {
        QDate data;
        QString hora;
    } comprovante;
    struct
    {
        QString codigoBarras, linhaDigitavel, nossoNumero, url;
    } idBoleto;
    struct
    {
        QString numeroDocumento;
        QDate dataVencimento;
        std::optional<Centavos> valor;
    } consultaBoleto;
    TituloRetornoWeb titulo;

    // The settled-titles list.
    bool indicadorContinuidade = false;
    QString proximoIndice;
    std::optional<BoletoConsultado> boleto;
};

struct ResultadoWeb
{
    QList<RetornoWeb> retornos; // the answers received, in order
    QString erro; // Portuguese message when the exchange stopped; answers before it stay

    bool ok() const { return erro.isEmpty(); }
};

// The bank's addresses for the chosen environment. NAVELO_API_BB_URL and
// NAVELO_API_BB_TOKEN_URL replace them (tests point them at a server of their own); only https
// addresses are taken.
QString urlApiBB(bool homologacao);
QString urlTokenBB(bool homologacao);

// The JSON body that registers one title; empty with `erro` set when the title or the
// agreement cannot go to the bank as they are.
QByteArray corpoRegistroBB(const ConvenioBB &convenio, const TituloFicha &titulo, QString *erro);

// The bank's answer to one call, read into a record (`json` is kept as received).
RetornoWeb lerRetornoRegistroBB(int http, const QByteArray &corpo);
// One page of the settled-titles list: one answer per title; one answer holding the
// rejections when the bank refused the query; none for an empty page.
QList<RetornoWeb> lerPaginaConsultaBB(int http, const QByteArray &corpo);

class ClienteApiBB
{
public:
    explicit ClienteApiBB(const CredenciaisBB &credenciais);
    ~ClienteApiBB();
    ClienteApiBB(const ClienteApiBB &) = delete;
    ClienteApiBB &operator=(const ClienteApiBB &) = delete;

    // Registers every title in order, one call each. A title the bank refuses is an answer
    // like any other; a failed connection or a refused token stops the batch.
    ResultadoWeb registrar(const ConvenioBB &convenio, const QList<TituloFicha> &titulos);
    // The titles of the agreement's account settled with movement from `de` to `ate`, every
    // page of the list.
    ResultadoWeb consultarLiquidados(const ConvenioBB &convenio, const QDate &de, const QDate &ate);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// The report texts, Windows-1252 with CR LF line ends.
QByteArray relatorioRegistro(const QList<RetornoWeb> &retornos);
QByteArray relatorioConsulta(const QList<RetornoWeb> &retornos);
// "yyyy.mm.dd.hh.nn.ss.zzz-RetornoConsulta.txt" of the moment given.
QString nomeRelatorioConsulta(const QDateTime &momento);
// Writes a report whole, replacing a file of the same name; false with `erro` set.
bool gravarRelatorio(const QString &arquivo, const QByteArray &conteudo, QString *erro);

} // namespace navelo::cobranca
