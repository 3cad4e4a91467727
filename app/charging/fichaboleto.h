#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "boleto.h"
#include "money.h"
#include "relatorio.h"

// The printed bank slips: a batch of titles turned into a report-kit document in one of the
// eleven slip layouts (receipt, FEBRABAN "ficha de compensação" with its barcode, booklet
// stubs, invoice parts, delivery receipts, PIX QR). Pure: no database, no windows; the same
// document is previewed, printed or written as PDF.
namespace navelo::cobranca {

// The layouts in the order of the screen's "Lay Out " list.
enum class LayoutBoleto
{
    lPadrao,
    lCarne,
    lFatura,
    lPadraoEntrega,
    lReciboTopo,
    lPadraoEntrega2,
    lFaturaDetal,
    lTermica80mm,
    lPadraoPIX,
    lPrestaServicos,
    lCarneA5,
};

QStringList nomesLayoutBoleto();

// A payer or a beneficiary as printed.
struct Pessoa
{
    QString nome;
    QString documento; // CPF or CNPJ
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString telefone;
    QString email;
};

struct BancoFicha
{
    BancoConfig config;
    QString nome;           // printed when there is no logo
    QString localPagamento; // "Local de pagamento"
    QImage logo;            // Logos/Colorido/<code>.png when present
};

struct TituloFicha
{
    Titulo titulo;
    QString especieDoc = QStringLiteral("DM");
    bool aceite = false;
    QDate processamento;
    Pessoa pagador;
    Centavos desconto;
    Centavos abatimento;
    Centavos moraJuros; // per month
    double percentualMulta = 0;
    QDate dataMoraJuros;
    QString mensagem;
    QString instrucao1;
    QString instrucao2;
    QStringList detalhe; // lFaturaDetal's lines
    QString pix;         // the PIX BR Code text; lPadraoPIX prints it and its QR
};

struct LoteFichas
{
    LayoutBoleto layout = LayoutBoleto::lPadrao;
    BancoFicha banco;
    Pessoa beneficiario;
    QString softwareHouse; // caption printed at the foot; nothing when empty
    QList<TituloFicha> titulos;
};

struct ResultadoFichas
{
    QString erro; // Portuguese message naming the title; empty when every slip was built
    relatorio::Documento documento;
    QList<ResultadoBoleto> numeros; // one per title, in order

    bool ok() const { return erro.isEmpty(); }
};

// The bank's code with its check digit as printed in the slip's header ("001-9").
QString codigoBancoComDigito(const QString &banco3);

// Builds every title's numbers with the engine and lays the slips out; nothing is drawn when
// one title is refused.
ResultadoFichas montarFichas(const LoteFichas &lote);

// The nine detail lines of lFaturaDetal for a slip of `valor`.
QStringList detalheFatura(Centavos valor);

} // namespace navelo::cobranca
