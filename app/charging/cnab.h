#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "boleto.h"

// Exchange of titles with the bank by file: the CNAB 240 and CNAB 400 remittance of a batch
// and the reading of the bank's return file. Files are Windows-1252 text with CR LF line ends.
namespace navelo::cobranca {

// The union that issues the titles.
struct Beneficiario
{
    QString nome;
    QString documento; // CPF or CNPJ, with or without punctuation
};

struct Pagador
{
    QString nome;
    QString documento; // CPF or CNPJ, with or without punctuation
    QString endereco;
    QString bairro;
    QString cep;
    QString cidade;
    QString uf;
};

// One title of the batch as it goes to the bank.
struct TituloRemessa
{
    Titulo titulo;
    Pagador pagador;
    bool aceite = false;
    Centavos jurosDia;       // interest per day of delay; zero for none
    QDate dataJuros;         // from when interest runs; the day after the due date when null
    Centavos abatimento;     // rebate granted on the title
    int multaCentesimos = 0; // fine in hundredths of a percent (200 = 2%); zero for none
    QDate dataMulta;         // from when the fine applies; the day after the due date when null
};

// The settings of the issuing screen's box "CNAB" that reach the file.
struct ConfiguracaoRemessa
{
    int layout = 400;          // 240 or 400
    int numero = 1;            // the remittance's sequence number
    int versaoArquivo = 0;     // "L.V. Arquivo"; 0 takes the bank's current version
    int versaoLote = 0;        // "L.V. Lote"; 0 takes the bank's current version
    QString prefixo;           // "Prefix Remessa"; empty takes the bank's prefix
    QString codigoTransmissao; // "Codigo de Transmissão"
    QString densidade;         // "Densidade Gravação"
    bool removerAcentos = false;
    QDateTime geracao; // when the file is generated; now when null
};

struct Remessa
{
    QString erro; // Portuguese message; empty when the file was built
    QString nomeArquivo;
    QByteArray conteudo; // Windows-1252, CR LF after every line
    int registros = 0;   // lines of the file

    bool ok() const { return erro.isEmpty(); }
};

// Builds the remittance of every title of the batch, or refuses with a Portuguese message.
Remessa gerarRemessa(const BancoConfig &banco, const Beneficiario &beneficiario,
                     const QList<TituloRemessa> &titulos, const ConfiguracaoRemessa &config);
// Writes the file into the folder (made when missing), replacing one of the same name.
bool gravarRemessa(const Remessa &remessa, const QString &pasta, QString &caminho, QString &erro);

// One title read from a return file.
struct TituloRetorno
{
    QString nossoNumero;
    QString numeroDocumento;
    QString ocorrencia; // the bank's two-digit occurrence code
    QString ocorrenciaTexto;
    QDate dataOcorrencia;
    QDate vencimento;
    Centavos valorDocumento;
    Centavos valorPago;
    Centavos jurosMulta;
    Centavos desconto;
    Centavos abatimento;
    Centavos tarifa;
    QDate dataCredito;
};

struct Retorno
{
    QString erro;  // Portuguese message naming the line; the titles are empty then
    QString banco; // "341"
    int layout = 0;
    // The beneficiary's CNPJ (14 digits) where the header carries one (CNAB 240); empty
    // otherwise.
    QString documentoBeneficiario;
    QList<TituloRetorno> titulos;

    bool ok() const { return erro.isEmpty(); }
};

// Reads a whole return file; the bank and the layout come from its header.
Retorno lerRetorno(const QByteArray &conteudo);
Retorno lerArquivoRetorno(const QString &caminho);

// The layouts a bank layout (`tipocobranca.vinculo`) exchanges files in: {240, 400}, {400}...
QList<int> layoutsCnab(int vinculo);

} // namespace navelo::cobranca
