/*
 * Checks CNAB remittance generation and return parsing against the banks' fixed-width layouts of
 * 240 and 400 positions. Helpers in the anonymous namespace build one beneficiary, sample titles,
 * a remittance configuration and per-bank BancoConfig values, and assemble return files from blank
 * lines with fields written at 1-based positions. Remittance tests call gerarRemessa and compare
 * slices of Remessa::conteudo with expected text, encoded to Latin-1 first. Return tests build
 * files with linha and arquivo, pass them to lerRetorno and compare the TituloRetorno values or
 * the error text. Each _data slot feeds rows through QTest columns to the test slot of the same
 * name.
 */
#include "cnab.h"

#include <QStringEncoder>
#include <QtTest>

using namespace navelo;
using namespace navelo::cobranca;

namespace {

// Positions count from 1 as in the banks' manuals.
struct Campo
{
    int linha; // 0-based line of the file
    // Counts from 1, so every test slices from pos - 1: a field that begins at position 38 is read
    // from byte index 37.
    int pos;
    // Text of the field. remessaCampoACampo encodes it to Latin-1 and compares that many bytes.
    // segmentoTDoBanco writes it into the line instead of checking it.
    QString esperado;
};

// Turns expected text into Latin-1 bytes, one byte per character, so accented letters in the names
// compare byte for byte with the remittance content and the slice length matches the bytes read.
QByteArray cp1252(const QString &s)
{
    QStringEncoder latin1(QStringEncoder::Latin1);
    return latin1(s);
}

// Beneficiary used by every remittance test. Its name has an accented letter and its CNPJ carries
// punctuation; the expected headers hold the name in capitals padded to 30 positions and the 14
// digits alone, after the inscription kind "2".
Beneficiario colonia()
{
    return {QStringLiteral("Colônia de Pescadores Z-1"), QStringLiteral("11.222.333/0001-81")};
}

// Builds a title for remittance tests from its nosso número and a plain decimal amount. It sets
// fixed due and issue dates, interest of 5 centavos a day and a payer whose name, city and CEP
// carry accents or punctuation.
TituloRemessa titulo(const QString &nosso, const QString &valor)
{
    TituloRemessa t;
    t.titulo.nossoNumero = nosso;
    // Pads the nosso número to four digits with leading zeros: "123" becomes "MENS-0123", the text
    // the layouts expect in their document fields.
    t.titulo.numeroDocumento = QStringLiteral("MENS-") + nosso.rightJustified(4, u'0');
    t.titulo.vencimento = QDate(2026, 12, 20);
    t.titulo.emissao = QDate(2026, 12, 1);
    QString erro;
    // The parse result and its message are not checked. "45.50" gives 4550 centavos and "75.00"
    // gives 7500, which appear as 000000000004550 in segment P and as the lot total 12050.
    money::parsePlainAmount(valor, t.titulo.valorCentavos, erro);
    // Five centavos a day appear as 0000000000005 in the 400 interest fields. The Sicoob 400 row
    // turns the same amount into a monthly rate.
    t.jurosDia = Centavos(5);
    // Accents in the name and city exercise Latin-1 output and removerAcentos. The files are
    // expected to carry the CEP as 88301000, without the hyphen.
    t.pagador = {QStringLiteral("José da Conceição"),
                 QStringLiteral("123.456.789-09"),
                 QStringLiteral("Rua das Redes, 10"),
                 QStringLiteral("Centro"),
                 QStringLiteral("88301-000"),
                 QStringLiteral("Itajaí"),
                 QStringLiteral("SC")};
    return t;
}

// Remittance settings shared by the tests: remittance number 3, a fixed generation moment and a
// transmission code. Only the layout changes from row to row.
ConfiguracaoRemessa config(int layout)
{
    ConfiguracaoRemessa c;
    c.layout = layout;
    // Number 3 appears zero-padded in the headers, for instance 0000003 in Bradesco 400 and 000003
    // in Santander 240, and as the two digits before the extension in expected names such as
    // 161203.REM.
    c.numero = 3;
    c.codigoTransmissao = "1234567890"; // read by Santander only
    // This generation moment is what the headers carry in their date and time fields, each layout
    // in its own format.
    c.geracao = QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0));
    return c;
}

// Banco do Brasil account with a 7-digit agreement, which the CNAB 400 rows need; remessaRecusada
// copies it with a 6-digit agreement to get the refusal. Agency 1234 with digit 3 and account
// 12345 with digit 6 appear as 012343000000012345 and then 6 in the 240 headers.
BancoConfig bancoBrasil()
{
    BancoConfig b;
    b.numero = "001";
    b.agencia = "1234";
    b.digagencia = "3";
    b.conta = "12345";
    b.digconta = "6";
    b.carteira = "17";
    b.convenio = "1234567";
    b.modalidade = "019";
    b.vinculo = 1;
    return b;
}

// Caixa account identified by a 6-digit beneficiary code, with no account number. Caixa has no
// CNAB 400 remittance, which remessaRecusada checks.
BancoConfig caixa()
{
    BancoConfig b;
    b.numero = "104";
    b.agencia = "1234";
    b.codcedente = "123456";
    b.carteira = "RG";
    b.vinculo = 3;
    return b;
}

// Bradesco account with a 7-digit company code and wallet 09. The 400 header pads the code to 20
// digits at 27-46.
BancoConfig bradesco()
{
    BancoConfig b;
    b.numero = "237";
    b.agencia = "1234";
    b.conta = "0012345";
    b.digconta = "6";
    b.carteira = "09";
    b.codcedente = "4567890";
    b.vinculo = 5;
    return b;
}

// Itaú account with agency 0057, a 5-digit account and wallet 109. The expected headers place 7 as
// the DAC after the account, although this function assigns no account digit.
BancoConfig itau()
{
    BancoConfig b;
    b.numero = "341";
    b.agencia = "0057";
    b.conta = "12345";
    b.carteira = "109";
    b.vinculo = 6;
    return b;
}

// Sicoob account with cooperative 3069, client code 1234567 and modality 01. remessaRecusada
// clears its account to get the missing-account refusal.
BancoConfig sicoob()
{
    BancoConfig b;
    b.numero = "756";
    b.agencia = "3069";
    b.conta = "12345";
    b.digconta = "6";
    b.codcedente = "1234567";
    b.carteira = "1";
    b.modalidade = "01";
    b.vinculo = 9;
    return b;
}

// A return line: blanks with the given fields in place.
QByteArray linha(int tamanho, std::initializer_list<std::pair<int, const char *>> campos)
{
    // Starts all blank, so any position not named stays a space, like the unused parts of a real
    // line.
    QByteArray l(tamanho, ' ');
    // Each field overwrites exactly qstrlen(valor) bytes from pos - 1, so the line keeps its size
    // as long as every field ends inside it. An empty string writes nothing and leaves blanks,
    // which the "emitido pelo banco" row relies on.
    for (const auto &[pos, valor] : campos)
        l.replace(pos - 1, qstrlen(valor), valor);
    return l;
}

QByteArray arquivo(const QList<QByteArray> &linhas)
{
    // Ends every line with CR LF, the last one included, which is the framing the remittance tests
    // expect from gerarRemessa. An empty list gives just "\r\n".
    return linhas.join("\r\n") + "\r\n";
}

} // namespace

// Qt Test class. Each slot runs once per row of its _data slot and fetches the columns by name
// with QFETCH or QTEST.
class TestCnab : public QObject
{
    Q_OBJECT

private slots:
    // For each bank and layout, lists the BancoConfig, the layout width, the expected file name
    // and the fields to find in the generated file.
    void remessaCampoACampo_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("nomeArquivo");
        QTest::addColumn<QList<Campo>>("campos");

        // Expected header name: the accented beneficiary name in capitals, 25 characters padded
        // with blanks to 30.
        const QString nome = QStringLiteral("COLÔNIA DE PESCADORES Z-1     ");
        const QString pagador = QStringLiteral("JOSÉ DA CONCEIÇÃO").leftJustified(40);

        // Banco do Brasil, "Particularidades BB - Leiaute CNAB 240": header 33-41 agreement,
        // 42-45 "0014", 46-47 wallet, 48-50 variation, 51-52 blank; segment P 38-57 the
        // nosso número (agreement of 7: the 17 digits, blanks after), 58 wallet code (7 for
        // wallet 17 simple); versions 083 and 042 go together.
        QTest::newRow("Banco do Brasil 240")
            << bancoBrasil() << 240 << "161203.REM"
            << QList<Campo>{
                   {0, 1, "0010000"},
                   {0, 8, "0"},
                   {0, 18, "211222333000181"},
                   {0, 33, "001234567001417019  "},
                   {0, 53, "012343000000012345"},
                   {0, 71, "6"},
                   {0, 73, nome},
                   {0, 103, "BANCO DO BRASIL S.A.          "},
                   {0, 143, "116122026103000000003083"},
                   {1, 1, "0010001"},
                   {1, 8, "1R01  042 2011222333000181"},
                   {1, 34, "001234567001417019"},
                   {1, 54, "012343000000012345"},
                   {1, 184, "0000000316122026"},
                   {2, 1, "0010001300001P 01"},
                   {2, 18, "012343000000012345"},
                   {2, 38, "12345670000000123   7"},
                   {2, 63, "MENS-0123      20122026000000000004550"},
                   {2, 107, "02N011220261211220260000000000000050"},
                   {2, 221, "3"},
                   {2, 228, "09"},
                   {3, 1, "0010001300002Q 011000012345678909"},
                   {3, 34, pagador},
                   {3, 74, "RUA DAS REDES, 10"},
                   {3, 114, "CENTRO         88301000ITAJAÍ         SC"},
                   {6, 1, "00100015"},
                   {6, 18, "000006000002"},
                   {6, 30, "00000000000012050"},
                   {7, 1, "00199999"},
                   {7, 18, "000001000008"},
               };
        // Caixa, "Leiaute de Arquivo Eletrônico Padrão CNAB 240 - Cobrança Bancária CAIXA -
        // SIGCB": header 33-52 zeros, 53-57 agency, 59-64 beneficiary code, 65-72 zeros,
        // version 101 (lot 060); lot header 34-39 code, 40-53 zeros; segment P 24-29 code,
        // 30-40 zeros, 41-42 modality, 43-57 number, 60 kind of document "2", 62 delivery "0"
        // (by the beneficiary), 63-73 document, 74-77 the bank's, 106 zero; lot trailer 93-123
        // the bank's (blank).
        QTest::newRow("Caixa 240") << caixa() << 240 << "161203.REM"
                                   << QList<Campo>{
                                          {0, 1, "1040000"},
                                          {0, 33, "00000000000000000000"},
                                          {0, 53, "01234 12345600000000"},
                                          {0, 103, "CAIXA ECONOMICA FEDERAL       "},
                                          {0, 164, "101"},
                                          {1, 14, "060"},
                                          {1, 34, "12345600000000000000"},
                                          {1, 54, "01234 12345600000000"},
                                          {2, 14, "P"},
                                          {2, 18, "01234 12345600000000000"},
                                          {2, 41, "1400000000000012311220"},
                                          {2, 62, "0MENS-0123      20122026"},
                                          {2, 101, "000000"},
                                          {6, 47, QString(46, u'0') + QString(31, u' ')},
                                          {7, 18, "000001000008"},
                                      };
        // Sicoob, "Layouts para troca de informações", planilha "03.Remessa - Opção CNAB240"
        // (atualização 26/06/2019): agreement code blank, the agency/account digit zero in
        // the file header and blank in the lot header; nosso número = number with digit (10),
        // instalment, modality, form type; 58 wallet, 59 registration form "0", 60 kind of
        // document blank, 61 issued and 62 delivered by the beneficiary ("2"); write-off code
        // "0" and days blank.
        QTest::newRow("Sicoob 240") << sicoob() << 240 << "161203.REM"
                                    << QList<Campo>{
                                           {0, 1, "7560000"},
                                           {0, 33, QString(20, u' ') + "03069 0000000123456"},
                                           {0, 71, "60"},
                                           {0, 103, "SICOOB"},
                                           {0, 164, "08100000"},
                                           {1, 14, "040"},
                                           {1, 34, QString(20, u' ') + "03069 0000000123456 "},
                                           {2, 38, "000000123501014     10 22MENS-0123"},
                                           {2, 101, "00000 02N"},
                                           {2, 221, "3000   090000000000 "},
                                           {3, 210, "000"},
                                           {4, 38, "000000124201014"},
                                           {6, 18, "000006000002"},
                                           {6, 30, "00000000000012050"},
                                       };
        // Bradesco, "Manual de Procedimentos Nº 4008.524.0121", versão 08 (11/09/2013): header
        // 27-46 company code, 95-100 date, 111-117 remittance number; detail 21-37 the
        // beneficiary in the bank, 38-62 participant's control, 71-82 nosso número.
        QTest::newRow("Bradesco 400")
            << bradesco() << 400 << "CB161203.REM"
            << QList<Campo>{
                   {0, 1, "01REMESSA01COBRANCA       00000000000004567890"},
                   {0, 47, nome},
                   {0, 77, "237BRADESCO       161226"},
                   {0, 101, "        MX0000003"},
                   {0, 395, "000001"},
                   {1, 1, "1000000000000000000000090123400123456"},
                   {1, 38, "123"},
                   {1, 63, "00000000000000001239000"},
                   {1, 83, "00000000002N"},
                   {1, 106, "2"},
                   {1, 109, "01MENS-0123 2012260000000004550"},
                   {1, 140, "0000000001N01122600000000000000005"},
                   {1, 219, "0100012345678909"},
                   {1, 235, pagador},
                   {1, 275, "RUA DAS REDES, 10"},
                   {1, 327, "88301000"},
                   {1, 395, "000002"},
                   {3, 1, "9"},
                   {3, 395, "000004"},
               };
        // Itaú, "Cobrança Bancária - Intercâmbio Eletrônico de Arquivos - Layout de Arquivos -
        // CNAB 400" (janeiro/2017): header 27-30 agency, 31-32 zeros, 33-37 account, 38 DAC;
        // detail 30-33 blank, 34-37 instruction to cancel, 63-70 nosso número, 71-83 currency
        // quantity, 84-86 wallet, 108 wallet code, 140-142 "341", 143-147 zeros, 235-264 payer.
        QTest::newRow("Itaú 400") << itau() << 400 << "161203.REM"
                                  << QList<Campo>{
                                         {0, 1,
                                          "01REMESSA01COBRANCA       00570012345"
                                          "7"},
                                         {0, 47, nome},
                                         {0, 77, "341BANCO ITAU SA  161226"},
                                         {1, 1, "10211222333000181005700123457    0000123"},
                                         {1, 63, "000001230000000000000109"},
                                         {1, 108, "I01MENS-0123 2012260000000004550341000000"},
                                         {1, 148, "01N01122600000000000000005"},
                                         {1, 219, "0100012345678909"},
                                         {1, 235,
                                          QStringLiteral("JOSÉ DA CONCEIÇÃO").leftJustified(40)},
                                         {1, 275, "RUA DAS REDES, 10"},
                                         {1, 315, "CENTRO      88301000ITAJAÍ         SC"},
                                         {1, 386, "00000000"},
                                         {2, 395, "000003"},
                                     };
        // Santander takes its agency, a 7-digit beneficiary code and an 8-digit account. Its 240
        // header expects the configuration's transmission code, padded to 15 digits, at 33-47.
        BancoConfig santander;
        santander.numero = "033";
        santander.agencia = "3421";
        santander.codcedente = "1234567";
        santander.carteira = "101";
        santander.conta = "13000123";
        santander.vinculo = 2;
        // Santander, "Layout de Arquivo Padrão 240 - Cobrança", versão 2.5 (setembro/2014);
        // lot header 34-53 blank, 54-68 transmission code, 69-73 blank, 200-240 blank;
        // segment P: 18-21 agency, 22 digit, 23-31 account, 32 digit, 33-41 collection
        // account, 42 digit, 43-44 blank, 45-57 nosso número, 58 wallet, 61-62 reserved blank;
        // header: 9-16 blank, 17 kind of inscription, 18-32 CPF/CNPJ, 33-47 transmission code,
        // 48-72 blank, 152-157 blank, 164-166 "040", 167-240 blank.
        QTest::newRow("Santander 240")
            << santander << 240 << "161203.REM"
            << QList<Campo>{
                   {0, 1, "03300000        2011222333000181000001234567890"},
                   {0, 48, QString(25, u' ')},
                   {0, 143, "116122026      000003040     "},
                   {1, 1, "0330001"},
                   {1, 14, "030 2011222333000181"},
                   {1, 34, QString(20, u' ') + "000001234567890     "},
                   {1, 184, "0000000316122026" + QString(41, u' ')},
                   {2, 18, "3421 013000123 013000123   0000000001236511  MENS-0123"},
                   {7, 18, "000001000008"},
               };
        QTest::newRow("Santander 400")
            << santander << 400 << "161203.REM"
            << QList<Campo>{
                   {0, 1, "01REMESSA01COBRANCA       00000000001234567890"},
                   {0, 77, "033SANTANDER      1612260000000000000000"},
                   {0, 392, "000000001"},
                   {1, 1, "1021122233300018134211300012313000123123  "},
                   {1, 63, "00001236"},
                   {1, 108, "501MENS-0123 201226"},
                   {1, 140, "03300000"},
                   {1, 219, "01"},
                   {3, 1, "90000040000000012050000"},
                   {3, 395, "000004"},
               };
        // Banrisul 400: 63-72 the nosso número of 8 with its two check digits (modules 10
        // and 11), 148-149 kind of document 08 (the bank does not issue the slip), 161 the
        // interest code and 162-173 the interest per day.
        BancoConfig banrisul;
        // Banrisul gets only agency, code and a 2-digit digconta, with no wallet or account
        // number. They join as 1102900015046 in both the header and the detail.
        banrisul.numero = "041";
        banrisul.agencia = "1102";
        banrisul.codcedente = "9000150";
        banrisul.digconta = "46";
        banrisul.vinculo = 10;
        // The nosso número 123 is expected as 0000012300: eight digits followed by its two check
        // digits.
        QTest::newRow("Banrisul 400")
            << banrisul << 400 << "161203.REM"
            << QList<Campo>{
                   {0, 1, "01REMESSA"},
                   {0, 27, "1102900015046"},
                   {0, 77, "041BANRISUL"},
                   {0, 95, "161226"},
                   {1, 1, "1" + QString(16, u' ') + "1102900015046"},
                   {1, 63, "0000012300"},
                   {1, 108, "101MENS-0123 2012260000000004550041"},
                   {1, 148, "08N011226"},
                   {1, 161, "0000000000005"},
                   {1, 219, "0100012345678909"},
                   {1, 235, QStringLiteral("JOSÉ DA CONCEIÇÃO").leftJustified(35)},
                   {1, 327, "88301000ITAJAÍ         SC"},
                   {3, 1, "9"},
                   {3, 28, "0000000012050"},
               };
        // Banco do Nordeste with a 7-digit account and digit 5. The detail carries the CNPJ,
        // agency 0016 and account 0001234 with digit 5, and the nosso número 123 is expected as
        // 00001236.
        BancoConfig nordeste;
        nordeste.numero = "004";
        nordeste.agencia = "0016";
        nordeste.conta = "0001234";
        nordeste.digconta = "5";
        nordeste.carteira = "21";
        nordeste.vinculo = 13;
        QTest::newRow("Banco do Nordeste 400")
            << nordeste << 400 << "161203.REM"
            << QList<Campo>{
                   {0, 1, "01REMESSA01COBRANCA       00160000012345"},
                   {0, 77, "004B.DO NORDESTE  161226"},
                   {1, 1, "10211222333000181001600000123450"},
                   {1, 63, "00001236"},
                   {1, 108, "101MENS-0123 201226"},
                   {1, 140, "0040000"},
                   {1, 148, "01N"},
                   {1, 219, "0100012345678909"},
               };
        // Itaú, "Cobrança Bancária - Intercâmbio Eletrônico de Arquivos - CNAB 240" (fevereiro
        // 2016): header 33-52 blank, 53 zero, 54-57 agency, 59-65 zeros, 66-70 account, 72
        // DAC, 226-228 zeros; segment P 38-40 wallet, 41-48 number, 49 DAC, 50-57 blank,
        // 58-62 zeros, 63-72 document, 73-77 blank, 106 zero, 227-239 zeros; segment Q 34-63
        // name, 64-73 blank.
        QTest::newRow("Itaú 240")
            << itau() << 240 << "161203.REM"
            << QList<Campo>{
                   {0, 33, QString(20, u' ') + "00057 000000012345 7"},
                   {0, 103, "BANCO ITAU SA"},
                   {0, 164, "04000000"},
                   {0, 226, "000" + QString(12, u' ')},
                   {1, 14, "030"},
                   {1, 54, "00057 000000012345 7"},
                   {2, 18, "00057 000000012345 7109000001238        00000MENS-0123      2012"},
                   {2, 101, "000000"},
                   {2, 224, "2000000000000000 "},
                   {3, 34, QStringLiteral("JOSÉ DA CONCEIÇÃO").leftJustified(40) + "RUA"},
               };
        // Bradesco in 240 reuses the 400 account. The header expects the company code padded to 20
        // digits at 33-52, then agency 01234 and account 000000012345 followed by its digit 6.
        QTest::newRow("Bradesco 240") << bradesco() << 240 << "161203.REM"
                                      << QList<Campo>{
                                             {0, 33, "0000000000000456789001234 0000000123456"},
                                             {0, 164, "084"},
                                             {1, 14, "042"},
                                             {1, 34, "00000000000004567890"},
                                             {2, 18, "01234 0000000123456 009000000000000012391"},
                                         };
        // Sicredi is set up with cooperative 0748, a 5-digit beneficiary code and operação 02. The
        // 240 rows expect the code as account 000000012345 and the nosso número as 262001233, and
        // both of its remittances share the name 12345D16.RM3.
        BancoConfig sicredi;
        sicredi.numero = "748";
        sicredi.agencia = "0748";
        sicredi.operacao = "02";
        sicredi.codcedente = "12345";
        sicredi.vinculo = 8;
        // Sicredi CNAB 240 (the bank's table of positions): header 33-52 and lot header 34-53
        // blank, then cooperative 5, its digit, account (the beneficiary code) 12, its digit;
        // versions 081 and 040; segment P 24-35 account, 37 blank, 38-57 nosso número.
        QTest::newRow("Sicredi 240")
            << sicredi << 240 << "12345D16.RM3"
            << QList<Campo>{
                   {0, 33, QString(20, u' ') + "00748 000000012345"},
                   {1, 34, QString(20, u' ') + "00748 000000012345"},
                   {0, 164, "081"},
                   {1, 14, "040"},
                   {2, 18, "00748 000000012345  262001233" + QString(11, u' ') + "1"},
               };
        // Sicredi, "Manual CNAB 400 - Cobrança", versão 2.4 (outubro/2022): header date
        // AAAAMMDD, version "2.00" in 391-394; detail 48-56 nosso número, 63-70 date of the
        // instruction AAAAMMDD, 72 posting "N", 74 printed by the beneficiary "B".
        QTest::newRow("Sicredi 400") << sicredi << 400 << "12345D16.RM3"
                                     << QList<Campo>{
                                            {0, 1, "01REMESSA01COBRANCA       1234511222333000181"},
                                            {0, 77, "748SICREDI"},
                                            {0, 95, "20261216"},
                                            {0, 111, "0000003"},
                                            {0, 391, "2.00000001"},
                                            {1, 1, "1AAA"},
                                            {1, 17, "AAA"},
                                            {1, 48, "262001233      20261216 N B"},
                                            {1, 109, "01MENS-0123 2012260000000004550"},
                                            {1, 149, "AN011226"},
                                            {1, 161, "0000000000005"},
                                            {1, 219, "1000012345678909"},
                                            {1, 235, pagador},
                                            {3, 1, "9174812345"},
                                            {3, 395, "000004"},
                                        };
        // Sicoob, "Layout_Cobranca_CNAB400.xls", planilha "03.Remessa - CNAB400" (portal,
        // 05/2025): header 27-30 prefix, 31 blank, 32-39 client code, 40 its digit; detail
        // 161-166 interest per month and 167-172 fine, rates with four decimals (0.05 a day
        // on 45.50 is 3.2967% a month), 173 distribution "2".
        QTest::newRow("Sicoob 400") << sicoob() << 400 << "161203.REM"
                                    << QList<Campo>{
                                           {0, 1, "01REMESSA01COBRANCA       3069 012345676"},
                                           {0, 41, QString(6, u' ')},
                                           {1, 161, "0329670000002000000"},
                                           {0, 77, "756BANCOOBCED"},
                                           {0, 95, "1612260000003"},
                                           {1, 1, "10211222333000181306900001234560000001"},
                                           {1, 63, "0000000012350100"},
                                           {1, 106, "20101MENS-0123 201226"},
                                           {1, 140, "75630690010"},
                                           {1, 193, "9"},
                                           {1, 219, "0100012345678909"},
                                           {1, 312, "CENTRO         88301000"},
                                           {2, 63, "0000000012420100"},
                                       };
        // This row uses the 7-digit agreement, which the BB 400 layout needs. Its detail starts
        // with record type 7 and repeats agreement 1234567 at 64.
        BancoConfig bb400 = bancoBrasil();
        QTest::newRow("Banco do Brasil 400")
            << bb400 << 400 << "161203.REM"
            << QList<Campo>{
                   {0, 1, "01REMESSA01COBRANCA       12343000123456000000"},
                   {0, 77,
                    "001BANCODOBRASIL  161226"
                    "0000003"},
                   {0, 130, "1234567"},
                   {1, 1, "70211222333000181123430001234561234567123"},
                   {1, 64, "123456700000001230000"},
                   {1, 92, "0190000000"},
                   {1, 107, "1701MENS-0123 201226"},
                   {1, 127, "00000000045500010000"},
                   {1, 148, "01N"},
                   {1, 219, "0100012345678909"},
                   {1, 235, QStringLiteral("JOSÉ DA CONCEIÇÃO").leftJustified(37)},
                   {1, 327, "88301000"},
                   {1, 395, "000002"},
               };
    }

    // Generates a remittance for the row's bank and layout. It checks the framing, record counts
    // and each listed field, then the 240 trailers and the sequence numbers.
    void remessaCampoACampo()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(int, layout);
        QFETCH(QString, nomeArquivo);
        QFETCH(QList<Campo>, campos);

        // Two titles (123 for 45.50 and 124 for 75.00) give the trailers, totals and sequence
        // numbers more than one detail to count.
        const Remessa r = gerarRemessa(
            banco, colonia(), {titulo("123", "45.50"), titulo("124", "75.00")}, config(layout));
        // On refusal, r.erro becomes the failure message, so a row that cannot be generated says
        // why.
        QVERIFY2(r.ok(), qPrintable(r.erro));
        // The expected name comes from the row; Bradesco 400 adds CB in front of 161203.REM and
        // Sicredi has a pattern of its own.
        QCOMPARE(r.nomeArquivo, nomeArquivo);
        // Every line ends in CR LF, the last one too.
        QList<QByteArray> linhas = r.conteudo.split('\n');
        // Splitting on LF leaves an empty last piece only when the content ends in a line break.
        QCOMPARE(linhas.takeLast(), QByteArray());
        // registros must equal the number of lines found.
        QCOMPARE(linhas.size(), r.registros);
        // Two titles give 8 records in 240: file header, lot header, P and Q twice, lot trailer
        // and file trailer. In 400 they give 4: header, two details and trailer.
        QCOMPARE(r.registros, layout == 240 ? 8 : 4);
        // Each line must end in CR. Chopping it must leave exactly 240 or 400 bytes, which the
        // field slices below rely on.
        for (QByteArray &l : linhas) {
            QVERIFY(l.endsWith('\r'));
            l.chop(1);
            QCOMPARE(l.size(), layout);
        }
        // Compares bytes: the expected text is encoded to Latin-1 first so that É or Ç take one
        // position, as they do in the file.
        for (const Campo &c : campos) {
            const QByteArray esperado = cp1252(c.esperado);
            const QByteArray lido = linhas[c.linha].mid(c.pos - 1, esperado.size());
            // Reports the 1-based line and position together with what was read, decoded back from
            // Latin-1, and stops at the first wrong field.
            if (lido != esperado)
                QFAIL(qPrintable(QStringLiteral("linha %1 posição %2: \"%3\", esperado \"%4\"")
                                     .arg(c.linha + 1)
                                     .arg(c.pos)
                                     .arg(QString::fromLatin1(lido), c.esperado)));
        }
        if (layout == 240) {
            // The trailers add up: lot records, titles and their total, then the file's lines.
            const QByteArray &lote = linhas[linhas.size() - 2];
            // The lot trailer is the next-to-last line and the file trailer the last.
            const QByteArray &final = linhas.last();
            // Index 7 is position 8, the record type; 5 marks the lot trailer.
            QCOMPARE(lote.mid(7, 1), QByteArray("5"));
            // Positions 18-23 count the lot's records: every line except the file header and file
            // trailer, 8 - 2 = 6 for two titles.
            QCOMPARE(lote.mid(17, 6).toInt(), linhas.size() - 2);
            // Positions 24-29 count the titles, two here.
            QCOMPARE(lote.mid(23, 6).toInt(), 2);
            // Positions 30-46 sum the title values in centavos: 4550 + 7500 = 12050.
            QCOMPARE(lote.mid(29, 17).toLongLong(), 4550 + 7500);
            // Positions 4-8 of the file trailer hold 99999.
            QCOMPARE(final.mid(3, 5), QByteArray("99999"));
            // The file holds one lot.
            QCOMPARE(final.mid(17, 6).toInt(), 1);
            // Positions 24-29 of the file trailer count every line of the file, 8 with two titles.
            QCOMPARE(final.mid(23, 6).toInt(), linhas.size());
        }
        // Sequence numbers run without gaps: 240 counts records inside the lot, 400 lines.
        for (int i = 0; i < linhas.size(); ++i) {
            if (layout == 400)
                QCOMPARE(linhas[i].mid(394, 6).toInt(), i + 1);
            else if (i >= 2 && i < linhas.size() - 2)
                QCOMPARE(linhas[i].mid(8, 5).toInt(), i - 1);
        }
    }

    // With removerAcentos set, a one-title Banco do Brasil 240 remittance must carry names and
    // city without accents and no byte at or above 0x80.
    void remessaSemAcentos()
    {
        ConfiguracaoRemessa c = config(240);
        c.removerAcentos = true;
        const Remessa r = gerarRemessa(bancoBrasil(), colonia(), {titulo("123", "45.50")}, c);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        const QList<QByteArray> linhas = r.conteudo.split('\n');
        // Header positions 73-102: the name loses its circumflex and keeps its 30-position
        // padding.
        QCOMPARE(linhas[0].mid(72, 30), QByteArray("COLONIA DE PESCADORES Z-1     "));
        // Segment Q carries the payer's name at 34; Ç and É become C and E.
        QCOMPARE(linhas[3].mid(33, 17), QByteArray("JOSE DA CONCEICAO"));
        // Segment Q positions 137-142 hold the city, after the 15-position district and the
        // 8-digit CEP.
        QCOMPARE(linhas[3].mid(136, 6), QByteArray("ITAJAI"));
        // Every byte, line breaks included, must be plain ASCII.
        for (char ch : r.conteudo)
            QVERIFY(uchar(ch) < 0x80);
    }

    // A fine adds segment R to the title in 240 and its fields in 400; a rebate goes with the
    // title in both.
    void multaEAbatimento_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::addColumn<int>("layout");
        // Expected record count. A one-title 240 file grows from 6 to 7 records with segment R. A
        // 400 file stays at 3, except Banco do Brasil, whose record 5 makes 4.
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QList<Campo>>("campos");
        QTest::newRow("Bradesco 240") << bradesco() << 240 << 7
                                      << QList<Campo>{{2, 181, "000000000000100"},
                                                      {4, 1, "2370001300003R 010"},
                                                      {4, 66, "205012027000000000000250"},
                                                      {5, 18, "000005000001"}};
        // Bradesco, "Manual de Procedimentos Nº 4008.524.0121", versão 08 (11/09/2013): 066
        // fine indicator, 067-070 fine percentage, 071-082 nosso número.
        QTest::newRow("Bradesco 400")
            << bradesco() << 400 << 3
            << QList<Campo>{{1, 66, "20250000000001239"}, {1, 206, "0000000000100"}};
        // Sicoob 400: 167-172 fine rate with four decimals.
        QTest::newRow("Sicoob 400")
            << sicoob() << 400 << 3 << QList<Campo>{{1, 167, "025000"}, {1, 206, "0000000000100"}};
        // Sicoob 240, segment R: 66 fine code "2" (percentage), 67-74 its date, 75-89 the
        // percentage with two decimals; 208-231 the debit account block in zeros.
        QTest::newRow("Sicoob 240") << sicoob() << 240 << 7
                                    << QList<Campo>{{2, 181, "000000000000100"},
                                                    {4, 1, "7560001300003R 010"},
                                                    {4, 66, "205012027000000000000250"},
                                                    {4, 208, "00000000 000000000000  0"}};
        BancoConfig santander;
        santander.numero = "033";
        santander.agencia = "3421";
        santander.codcedente = "1234567";
        santander.carteira = "101";
        santander.conta = "13000123";
        santander.vinculo = 2;
        // Santander 400 expects the fine at 78, its start date at 102 and the rebate at 206.
        QTest::newRow("Santander 400")
            << santander << 400 << 3
            << QList<Campo>{{1, 78, "40250"}, {1, 102, "050127"}, {1, 206, "0000000000100"}};
        // Cobrança BB, "Layout de Arquivo Remessa CNAB400 - convênios com numeração acima de
        // 1.000.000" (CBR641, abril/2012): optional record 5 after record 7, 2-3 service "99"
        // (fine), 4 its code, 5-10 from when, 11-22 the value.
        QTest::newRow("Banco do Brasil 400")
            << bancoBrasil() << 400 << 4
            << QList<Campo>{{1, 206, "0000000000100"},
                            {2, 1, "5992050127000000000250" + QString(20, u' ')},
                            {2, 395, "000003"},
                            {3, 1, "9"},
                            {3, 395, "000004"}};
        // Banco do Brasil 240, segment R ("Particularidades BB"): the debit bank, agency and
        // account in 208-215 and 217-228 and the notice in 231 are numbers, zero when unused.
        QTest::newRow("Banco do Brasil 240")
            << bancoBrasil() << 240 << 7
            << QList<Campo>{{4, 1, "0010001300003R 010"}, {4, 208, "00000000 000000000000  0"}};
        // Itaú 240, segment R: 208-215 and 217-228 zeros, 231 zero.
        QTest::newRow("Itaú 240") << itau() << 240 << 7
                                  << QList<Campo>{{4, 66, "205012027000000000000250"},
                                                  {4, 208, "00000000 000000000000  0"}};
    }

    // Sends one title with a fine and a rebate, then checks the record count and each field as
    // Latin-1 text.
    void multaEAbatimento()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(int, layout);
        QFETCH(int, linhas);
        QFETCH(QList<Campo>, campos);
        TituloRemessa t = titulo("123", "45.50");
        // 250 hundredths is 2.50 percent: 0250 in Bradesco 400, 025000 with four decimals in
        // Sicoob 400 and 000000000000250 with two decimals in segment R.
        t.multaCentesimos = 250;
        t.dataMulta = QDate(2027, 1, 5);
        // A rebate of 1.00 is expected as 000000000000100 in segment P and as 0000000000100 at 206
        // in the 400 details.
        t.abatimento = Centavos(100);
        const Remessa r = gerarRemessa(banco, colonia(), {t}, config(layout));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, linhas);
        const QList<QByteArray> l = r.conteudo.split('\n');
        // The slice takes as many bytes as the expected text has characters, which matches because
        // these fields hold no accented letters.
        for (const Campo &c : campos)
            QCOMPARE(QString::fromLatin1(l[c.linha].mid(c.pos - 1, c.esperado.size())), c.esperado);
    }

    // A line break typed into a name must not split the record.
    void quebraDeLinhaNoTexto()
    {
        // Itaú 400 with a payer name that holds CR LF and a tab.
        TituloRemessa t = titulo("123", "45.50");
        t.pagador.nome = "Ana\r\nMaria\tSilva";
        const Remessa r = gerarRemessa(itau(), colonia(), {t}, config(400));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        // Three line feeds, for header, detail and trailer, show that no break from the name
        // reached the file.
        QCOMPARE(r.conteudo.count('\n'), 3);
        // Offset 402 skips the 400-byte header and its CR LF, and 234 more reaches position 235 of
        // the detail, the payer's name. CR, LF and tab each become one blank:
        // "Ana\r\nMaria\tSilva" gives ANA, two blanks, MARIA, one blank, SILVA.
        QCOMPARE(r.conteudo.mid(402 + 234, 16), QByteArray("ANA  MARIA SILVA"));
    }

    // A title without interest: FEBRABAN's code 3 ("isento"); Sicoob's layout uses 0.
    void semJuros_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::addColumn<QString>("codigo");
        // Each expected string covers 24 positions: the code at 118, eight date digits and fifteen
        // value digits, all zero after the code.
        QTest::newRow("Banco do Brasil") << bancoBrasil() << "300000000000000000000000";
        QTest::newRow("Sicoob") << sicoob() << "000000000000000000000000";
    }

    void semJuros()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(QString, codigo);
        TituloRemessa t = titulo("123", "45.50");
        // Zero interest a day selects each bank's no-interest code.
        t.jurosDia = Centavos(0);
        const Remessa r = gerarRemessa(banco, colonia(), {t}, config(240));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        // Segment P, 118 the code, 119-126 the date, 127-141 the value.
        QCOMPARE(QString::fromLatin1(r.conteudo.split('\n')[2].mid(117, 24)), codigo);
    }

    // The nosso número of a 240 return (segment T, 38-57) as the slip printed it.
    void nossoNumeroDoRetorno240_data()
    {
        // Columns: the bank code written over positions 1-3, the raw text at 38 of segment T and
        // the nosso número the reader should report.
        QTest::addColumn<QByteArray>("banco");
        QTest::addColumn<QByteArray>("campo");
        QTest::addColumn<QString>("impresso");
        // With a 7-digit agreement the 17 digits are reported as they are.
        QTest::newRow("Banco do Brasil, convênio de 7")
            << QByteArray("001") << QByteArray("12345670000000123") << "12345670000000123";
        // With a 6-digit agreement the last digit is split off after a hyphen.
        QTest::newRow("Banco do Brasil, convênio de 6")
            << QByteArray("001") << QByteArray("12345600001234") << "1234560000123-4";
        // Caixa's segment T: modality in 40-41, the number in 42-56.
        QTest::newRow("Caixa") << QByteArray("104") << QByteArray("0014000000000000123")
                               << "14/000000000000123-1";
        // Bradesco prints the wallet, a slash, an 11-digit number and a check character, which may
        // be the letter P.
        QTest::newRow("Bradesco") << QByteArray("237") << QByteArray("0090000000000000123P")
                                  << "09/00000000123-P";
        // Itaú's field holds wallet 109, the 8-digit number and its DAC 8.
        QTest::newRow("Itaú") << QByteArray("341") << QByteArray("109000001238")
                              << "109/00000123-8";
        // Sicredi's nine digits print as 26/200123-3.
        QTest::newRow("Sicredi") << QByteArray("748") << QByteArray("262001233") << "26/200123-3";
        // Sicoob prints the last seven digits of the number and its check digit. The instalment,
        // modality and form type that follow are left out.
        QTest::newRow("Sicoob") << QByteArray("756") << QByteArray("000000123501014")
                                << "0000123-5";
        // A blank field, where the bank issues the number, reads as an empty string.
        QTest::newRow("emitido pelo banco") << QByteArray("756") << QByteArray() << "";
        // A field that fits no bank's format is returned as written, without its trailing blanks.
        QTest::newRow("formato inesperado") << QByteArray("341") << QByteArray("ABC") << "ABC";
    }

    void nossoNumeroDoRetorno240()
    {
        QFETCH(QByteArray, banco);
        QFETCH(QByteArray, campo);
        QFETCH(QString, impresso);
        // Builds a 240 line and puts the row's bank code in positions 1-3, so each file is read as
        // that bank's.
        auto l = [&banco](std::initializer_list<std::pair<int, const char *>> campos) {
            QByteArray x = linha(240, campos);
            x.replace(0, 3, banco);
            return x;
        };
        // Segment T with occurrence 06 and the raw field at 38. It must be followed by its U, as
        // the "segmento T sem U" refusal shows.
        const QByteArray t = l({{4, "00013"},
                                {14, "T"},
                                {16, "06"},
                                {38, campo.constData()},
                                {74, "20122026"},
                                {82, "000000000004550"},
                                {199, "000000000000000"}});
        const QByteArray u = l({{4, "00013"},
                                {14, "U"},
                                {18, "000000000000000"},
                                {33, "000000000000000"},
                                {48, "000000000000000"},
                                {78, "000000000004550"}});
        // Minimal file: a header marked as a return by 2 at 143, a lot header, T, U, a lot trailer
        // and a file trailer with 99999 at 4-8.
        const Retorno r = lerRetorno(arquivo({l({{4, "00000"}, {143, "2"}}), l({{4, "00011"}}), t,
                                              u, l({{4, "00015"}}), l({{4, "99999"}})}));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.titulos.size(), 1);
        QCOMPARE(r.titulos[0].nossoNumero, impresso);
    }

    // Banks whose segment T moves FEBRABAN's fields: the title read from their places.
    void segmentoTDoBanco_data()
    {
        QTest::addColumn<QByteArray>("banco");
        QTest::addColumn<QList<Campo>>("campos");
        QTest::addColumn<QString>("nosso");
        // nosso and documento are the printed nosso número and the document number the reader
        // should report for the row's positions.
        QTest::addColumn<QString>("documento");
        // Caixa, SIGCB: 40-41 modality, 42-56 nosso número, 57 the bank's, 59-69 document,
        // 70-73 the bank's, 74 due date, 82 value, 199 fee.
        QTest::newRow("Caixa") << QByteArray("104") << QList<Campo>{{0, 40, "14000000000000123"},
                                                                    {0, 59, "MENS-012345"},
                                                                    {0, 70, "0001"},
                                                                    {0, 74, "20122026"},
                                                                    {0, 82, "000000000004550"},
                                                                    {0, 199, "000000000000150"}}
                               << "14/000000000000123-1"
                               << "MENS-012345";
        // Santander, "Layout de Arquivo Padrão 240 - Cobrança": 33-40 the bank's, 41-53 nosso
        // número, 54 wallet, 55-69 document, 70 due date, 78 value, 194 fee.
        QTest::newRow("Santander")
            << QByteArray("033") << QList<Campo>{{0, 33, "00000000"}, {0, 41, "0000000001236"},
                                                 {0, 54, "5"},        {0, 55, "MENS-0123"},
                                                 {0, 70, "20122026"}, {0, 78, "000000000004550"},
                                                 {0, 93, "033"},      {0, 194, "000000000000150"}}
            << "000000000123-6"
            << "MENS-0123";
    }

    void segmentoTDoBanco()
    {
        QFETCH(QByteArray, banco);
        QFETCH(QList<Campo>, campos);
        auto l = [&banco](std::initializer_list<std::pair<int, const char *>> c) {
            QByteArray x = linha(240, c);
            x.replace(0, 3, banco);
            return x;
        };
        // Starts from a bare T and writes each row's fields over it; here esperado is the text
        // placed in the line, not a value to check.
        QByteArray t = l({{4, "00013"}, {14, "T"}, {16, "06"}});
        for (const Campo &c : campos)
            t.replace(c.pos - 1, c.esperado.size(), c.esperado.toLatin1());
        // Uses the same framing as nossoNumeroDoRetorno240, with a U whose paid value is 4550
        // centavos.
        const Retorno r = lerRetorno(arquivo({l({{4, "00000"}, {143, "2"}}), l({{4, "00011"}}), t,
                                              l({{4, "00013"},
                                                 {14, "U"},
                                                 {18, "000000000000000"},
                                                 {33, "000000000000000"},
                                                 {48, "000000000000000"},
                                                 {78, "000000000004550"}}),
                                              l({{4, "00015"}}), l({{4, "99999"}})}));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.titulos.size(), 1);
        const TituloRetorno &x = r.titulos[0];
        // QTEST compares against the row's column of that name.
        QTEST(x.nossoNumero, "nosso");
        QTEST(x.numeroDocumento, "documento");
        // Due date, value and fee are read from each bank's own positions: 4550 centavos and a fee
        // of 150.
        QCOMPARE(x.vencimento, QDate(2026, 12, 20));
        QCOMPARE(x.valorDocumento, Centavos(4550));
        QCOMPARE(x.tarifa, Centavos(150));
    }

    // What a remittance sends in segment P (38-57) comes back in segment T: read back, it is
    // the nosso número the slip printed. (Caixa's and Santander's returns place it elsewhere:
    // segmentoTDoBanco.)
    void nossoNumeroDaRemessaAoRetorno_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::newRow("Banco do Brasil") << bancoBrasil();
        QTest::newRow("Bradesco") << bradesco();
        QTest::newRow("Itaú") << itau();
        QTest::newRow("Sicoob") << sicoob();
        // Sicredi has no helper, so its account is built here as in remessaCampoACampo_data.
        BancoConfig sicredi;
        sicredi.numero = "748";
        sicredi.agencia = "0748";
        sicredi.operacao = "02";
        sicredi.codcedente = "12345";
        sicredi.vinculo = 8;
        QTest::newRow("Sicredi") << sicredi;
    }

    void nossoNumeroDaRemessaAoRetorno()
    {
        QFETCH(BancoConfig, banco);
        const TituloRemessa t = titulo("123", "45.50");
        const Remessa r = gerarRemessa(banco, colonia(), {t}, config(240));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        const QByteArray p = r.conteudo.split('\n')[2];
        QByteArray tl = linha(240, {{4, "00013"},
                                    {14, "T"},
                                    {16, "06"},
                                    {74, "20122026"},
                                    {82, "000000000004550"},
                                    {199, "000000000000000"}});
        QByteArray ul = linha(240, {{4, "00013"},
                                    {14, "U"},
                                    {18, "000000000000000"},
                                    {33, "000000000000000"},
                                    {48, "000000000000000"},
                                    {78, "000000000004550"}});
        // Copies positions 38-57 of P into the T at the same place.
        tl.replace(37, 20, p.mid(37, 20));
        // Takes the bank code from the remittance itself and writes it over positions 1-3 of every
        // return line.
        const QByteArray codigo = p.left(3);
        QList<QByteArray> linhas = {linha(240, {{4, "00000"}, {143, "2"}}),
                                    linha(240, {{4, "00011"}}),
                                    tl,
                                    ul,
                                    linha(240, {{4, "00015"}}),
                                    linha(240, {{4, "99999"}})};
        for (QByteArray &l : linhas)
            l.replace(0, 3, codigo);
        const Retorno lido = lerRetorno(arquivo(linhas));
        QVERIFY2(lido.ok(), qPrintable(lido.erro));
        QCOMPARE(lido.titulos.size(), 1);
        // The reader's result must equal the nosso número calcularBoleto prints for the same
        // title.
        QCOMPARE(lido.titulos[0].nossoNumero, calcularBoleto(banco, t.titulo).nossoNumero);
    }

    void remessaConfiguracoes()
    {
        ConfiguracaoRemessa c = config(240);
        c.versaoArquivo = 87;
        c.versaoLote = 45;
        c.densidade = "1600";
        c.prefixo = "E/../X";
        const Remessa r = gerarRemessa(bancoBrasil(), colonia(), {titulo("123", "45.50")}, c);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        // Header positions 164-171 hold file version 087 followed by density 01600, padded to five
        // digits.
        QCOMPARE(r.conteudo.mid(163, 8), QByteArray("08701600"));
        // 242 skips the header and its CR LF; offset 13 is position 14 of the lot header, where
        // version 045 goes. The prefix keeps only E and X in the name, with the slashes and dots
        // dropped.
        QCOMPARE(r.conteudo.mid(242 + 13, 3), QByteArray("045"));
        // The prefix only names the file: no path separators reach the name.
        QCOMPARE(r.nomeArquivo, QStringLiteral("EX161203.REM"));
    }

    void remessaRecusada_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::addColumn<int>("layout");
        QTest::addColumn<TituloRemessa>("t");
        QTest::addColumn<QString>("erro");

        const TituloRemessa bom = titulo("123", "45.50");
        // semCep has a 4-digit CEP.
        TituloRemessa semCep = bom;
        semCep.pagador.cep = "8830";
        TituloRemessa docLongo = bom;
        // docLongo is refused for its zero value.
        docLongo.titulo.valorCentavos = Centavos(0);
        BancoConfig bb6 = bancoBrasil();
        bb6.convenio = "123456";
        BancoConfig santander;
        santander.numero = "033";
        santander.agencia = "1234";
        santander.codcedente = "1234567";
        santander.carteira = "101";
        santander.conta = "13000123";
        santander.vinculo = 2;

        // Errors about a title name it by its 1-based order in the list and by its nosso número.
        QTest::newRow("CEP incompleto")
            << bancoBrasil() << 240 << semCep
            << "Título 1 (nosso número 123): CEP do pagador \"8830\" inválido.";
        QTest::newRow("valor zero") << bancoBrasil() << 240 << docLongo
                                    << "Título 1 (nosso número 123): valor do título deve ser "
                                       "maior que zero.";
        QTest::newRow("Caixa sem 400")
            << caixa() << 400 << bom << "O banco 104 não tem remessa CNAB 400.";
        QTest::newRow("BB 400 com convênio de 6")
            << bb6 << 400 << bom
            << "Banco do Brasil: a remessa CNAB 400 é para convênios de 7 dígitos; use CNAB 240.";
        BancoConfig sicoobSemConta = sicoob();
        sicoobSemConta.conta.clear();
        QTest::newRow("Sicoob sem conta")
            << sicoobSemConta << 400 << bom << "Sicoob: informe a conta corrente para a remessa.";
        // A bank code the generator does not cover gets a message that names the bank.
        BancoConfig amazonia;
        amazonia.numero = "003";
        amazonia.agencia = "0011";
        amazonia.convenio = "1234";
        amazonia.vinculo = 20;
        QTest::newRow("Banco da Amazônia")
            << amazonia << 400 << bom
            << "Banco da Amazônia: o Navelo ainda não gera a remessa CNAB deste banco; registre os "
               "títulos pelos canais do banco.";
        QTest::newRow("Santander sem código de transmissão")
            << santander << 240 << bom << "Santander: informe o código de transmissão.";
    }

    void remessaRecusada()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(int, layout);
        QFETCH(TituloRemessa, t);
        QFETCH(QString, erro);
        ConfiguracaoRemessa c = config(layout);
        // Cleared on every row, so the Santander row has no transmission code; each other row
        // expects a message of its own.
        c.codigoTransmissao.clear();
        const Remessa r = gerarRemessa(banco, colonia(), {t}, c);
        QCOMPARE(r.erro, erro);
        // A refused remittance carries no content.
        QVERIFY(r.conteudo.isEmpty());
    }

    void retornoTituloATitulo_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<int>("layout");
        // nosso número, documento, ocorrência, its text, occurrence date, due date, value,
        // paid, interest, discount, rebate, fee, credit date: one line per title.
        QTest::addColumn<QStringList>("titulos");

        // Sicoob 240 frame: a header with 2 at 143 and a lot header. Each title is a T and U pair
        // with the bank code, lot 0001 and record type 3 in positions 1-8.
        const QByteArray h240 = linha(240, {{1, "75600000"}, {143, "2"}});
        const QByteArray l240 = linha(240, {{1, "75600011"}});
        auto t240 = [](const char *ocorr, const char *nosso, const char *valor,
                       const char *tarifa) {
            return linha(240, {{1, "75600013"},
                               {14, "T"},
                               {16, ocorr},
                               {38, nosso},
                               {59, "MENS-0123"},
                               {74, "20122026"},
                               {82, valor},
                               {199, tarifa}});
        };
        // U fields: interest at 18, a rebate fixed at 100 centavos at 48, paid at 78, occurrence
        // date at 138 and credit date at 146.
        auto u240 = [](const char *ocorr, const char *juros, const char *pago, const char *data,
                       const char *credito) {
            return linha(240, {{1, "75600013"},
                               {14, "U"},
                               {16, ocorr},
                               {18, juros},
                               {33, "000000000000000"},
                               {48, "000000000000100"},
                               {78, pago},
                               {138, data},
                               {146, credito}});
        };
        // The first title is paid 44.50 after the 1.00 rebate. The second is rejected, and its
        // zero credit date prints empty. The third is paid 10.35 with 0.35 interest.
        QTest::newRow("Sicoob 240")
            << arquivo({h240, l240,
                        t240("06", "000000123501014", "000000000004550", "000000000000150"),
                        u240("06", "000000000000000", "000000000004450", "21122026", "22122026"),
                        t240("03", "000000124301014", "000000000007500", "000000000000000"),
                        u240("03", "000000000000000", "000000000000000", "17122026", "00000000"),
                        t240("06", "000000125101014", "000000000001000", "000000000000150"),
                        u240("06", "000000000000035", "000000000001035", "05012027", "06012027"),
                        linha(240, {{1, "75600015"}}), linha(240, {{1, "75699999"}})})
            << "756" << 240
            << QStringList{"0000123-5|MENS-0123|06|Liquidação|2026-12-21|2026-12-20|45.50|44.50|"
                           "0.00|0.00|1.00|1.50|2026-12-22",
                           "0000124-3|MENS-0123|03|Entrada Rejeitada|2026-12-17|2026-12-20|75.00|"
                           "0.00|0.00|0.00|1.00|0.00|",
                           "0000125-1|MENS-0123|06|Liquidação|2027-01-05|2026-12-20|10.00|10.35|"
                           "0.35|0.00|1.00|1.50|2027-01-06"};

        // Sicredi, "Manual CNAB 400 - Cobrança", versão 2.4 (outubro/2022), retorno: header
        // "2RETORNO", 77-79 "748", 80-94 "BANSICREDI"; detail 48-62 nosso número, 109-110
        // occurrence, 111-116 its date, 117-126 seu número, 147-152 due date, 153-165 value,
        // 176-188 collection fee, 228-240 rebate, 241-253 discount, 254-266 paid, 267-279
        // interest, 280-292 fine, 329-336 credit date AAAAMMDD.
        const QByteArray hSicredi =
            linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "12345"}, {77, "748BANSICREDI"}});
        // Keeps the value, fee and dates fixed and varies the occurrence, paid amount, interest,
        // fine and credit date.
        auto dSicredi = [](const char *ocorr, const char *pago, const char *juros,
                           const char *multa, const char *credito) {
            return linha(400, {{1, "1"},
                               {14, "A"},
                               {48, "262001233"},
                               {109, ocorr},
                               {111, "211226"},
                               {117, "MENS-0123"},
                               {147, "201226"},
                               {153, "0000000004550"},
                               {176, "0000000000180"},
                               {228, "0000000000000"},
                               {241, "0000000000000"},
                               {254, pago},
                               {267, juros},
                               {280, multa},
                               {329, credito}});
        };
        // On the third title, interest 0.50 and fine 1.00 are reported together as 1.50 in
        // jurosMulta, and the 47.00 paid is the value plus both. Every title reads 26/200123-3
        // from the same nine digits at 48.
        QTest::newRow("Sicredi 400")
            << arquivo(
                   {hSicredi,
                    dSicredi("06", "0000000004550", "0000000000000", "0000000000000", "20261222"),
                    dSicredi("03", "0000000000000", "0000000000000", "0000000000000", "00000000"),
                    dSicredi("06", "0000000004700", "0000000000050", "0000000000100", "20261223"),
                    linha(400, {{1, "92748"}, {6, "12345"}})})
            << "748" << 400
            << QStringList{"26/200123-3|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|45.50|"
                           "45.50|0.00|0.00|0.00|1.80|2026-12-22",
                           "26/200123-3|MENS-0123|03|Entrada Rejeitada|2026-12-21|2026-12-20|45.50|"
                           "0.00|0.00|0.00|0.00|1.80|",
                           "26/200123-3|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|45.50|"
                           "47.00|1.50|0.00|0.00|1.80|2026-12-23"};

        // Bradesco 400 header with its sequence 000001 at 395. The details give the nosso número
        // at 71 and the credit date at 296.
        const QByteArray hBradesco =
            linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {395, "000001"}});
        auto dBradesco = [](const char *nosso, const char *ocorr, const char *data,
                            const char *pago, const char *juros, const char *credito) {
            return linha(400, {{1, "1"},
                               {71, nosso},
                               {109, ocorr},
                               {111, data},
                               {117, "MENS-0123"},
                               {147, "201226"},
                               {153, "0000000004550"},
                               {176, "0000000000195"},
                               {228, "0000000000000"},
                               {241, "0000000000000"},
                               {254, pago},
                               {267, juros},
                               {296, credito}});
        };
        // Bradesco's nosso número is reported as the twelve digits at 71, unformatted, and the
        // 000000 credit date becomes empty.
        QTest::newRow("Bradesco 400")
            << arquivo({hBradesco,
                        dBradesco("000000001239", "06", "211226", "0000000004550", "0000000000000",
                                  "221226"),
                        dBradesco("000000001247", "03", "171226", "0000000000000", "0000000000000",
                                  "000000"),
                        dBradesco("000000001255", "06", "050127", "0000000004600", "0000000000050",
                                  "060127"),
                        linha(400, {{1, "9"}})})
            << "237" << 400
            << QStringList{
                   "000000001239|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|45.50|"
                   "45.50|0.00|0.00|0.00|1.95|2026-12-22",
                   "000000001247|MENS-0123|03|Entrada Rejeitada|2026-12-17|2026-12-20|45.50|"
                   "0.00|0.00|0.00|0.00|1.95|",
                   "000000001255|MENS-0123|06|Liquidação Normal|2027-01-05|2026-12-20|45.50|"
                   "46.00|0.50|0.00|0.00|1.95|2027-01-06"};

        // Itaú, CNAB 400 (janeiro/2017), retorno: 63-70 nosso número, 83-85 wallet, 86-93
        // nosso número again, 94 its DAC, 176-188 fee, 267-279 interest and fine, 296-301
        // credit date.
        const QByteArray hItau = linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "341BANCO ITAU SA"}});
        auto dItau = [](const char *ocorr, const char *pago, const char *juros) {
            // Itaú details repeat the number at 63 and at 86, with wallet 109 at 83 and DAC 8 at
            // 94. The 1.00 discount at 241 and the credit date are the same on every line.
            return linha(400, {{1, "1"},
                               {63, "00000123"},
                               {83, "109"},
                               {86, "00000123"},
                               {94, "8"},
                               {109, ocorr},
                               {111, "211226"},
                               {117, "MENS-0123"},
                               {147, "201226"},
                               {153, "0000000004550"},
                               {176, "0000000000210"},
                               {228, "0000000000000"},
                               {241, "0000000000100"},
                               {254, pago},
                               {267, juros},
                               {296, "221226"}});
        };
        // Because dItau always fills the credit date, even the rejected title reports one, and
        // every line shows the 1.00 discount and the 2.10 fee.
        QTest::newRow("Itaú 400")
            << arquivo({hItau, dItau("06", "0000000004450", "0000000000000"),
                        dItau("03", "0000000000000", "0000000000000"),
                        dItau("06", "0000000004500", "0000000000050"), linha(400, {{1, "9"}})})
            << "341" << 400
            << QStringList{
                   "109/00000123-8|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|45.50|"
                   "44.50|0.00|1.00|0.00|2.10|2026-12-22",
                   "109/00000123-8|MENS-0123|03|Entrada Rejeitada|2026-12-21|2026-12-20|45.50|"
                   "0.00|0.00|1.00|0.00|2.10|2026-12-22",
                   "109/00000123-8|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|45.50|"
                   "45.00|0.50|1.00|0.00|2.10|2026-12-22"};

        // Banco do Brasil 400 details start with 7 and carry the 17-digit nosso número at 64.
        const QByteArray hBB = linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "001BANCODOBRASIL"}});
        // The BB detail holds the credit date in six digits at 176 and the fee in seven digits at
        // 182, so 0000250 reads as 2.50.
        auto dBB = [](const char *ocorr, const char *pago, const char *juros, const char *credito) {
            return linha(400, {{1, "7"},
                               {64, "12345670000000123"},
                               {109, ocorr},
                               {111, "211226"},
                               {117, "MENS-0123"},
                               {147, "201226"},
                               {153, "0000000004550"},
                               {176, credito},
                               {182, "0000250"},
                               {228, "0000000000000"},
                               {241, "0000000000000"},
                               {254, pago},
                               {267, juros}});
        };
        QTest::newRow("Banco do Brasil 400")
            << arquivo({hBB, dBB("06", "0000000004550", "0000000000000", "221226"),
                        dBB("03", "0000000000000", "0000000000000", "000000"),
                        dBB("06", "0000000004600", "0000000000050", "221226"),
                        linha(400, {{1, "9"}})})
            << "001" << 400
            << QStringList{"12345670000000123|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|"
                           "45.50|45.50|0.00|0.00|0.00|2.50|2026-12-22",
                           "12345670000000123|MENS-0123|03|Entrada Rejeitada|2026-12-21|2026-12-20|"
                           "45.50|0.00|0.00|0.00|0.00|2.50|",
                           "12345670000000123|MENS-0123|06|Liquidação Normal|2026-12-21|2026-12-20|"
                           "45.50|46.00|0.50|0.00|0.00|2.50|2026-12-22"};
    }

    // A settled title for each of the other banks whose 400 return is read.
    void retornoOutrosBancos400_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("nosso");
        QTest::addColumn<QString>("credito");
        // Wraps one detail between a header naming the bank at 77 and a trailer starting with 9.
        auto arquivo400 = [](const char *banco, QByteArray detalhe) {
            return arquivo({linha(400, {{1, "02RETORNO01COBRANCA"}, {77, banco}}), detalhe,
                            linha(400, {{1, "9"}})});
        };
        // Fills the fields these banks share at the same positions: occurrence 06, value 45.50,
        // paid 46.00 and interest 0.50. proprios then writes each bank's own fields over them.
        auto comum = [](std::initializer_list<std::pair<int, const char *>> proprios) {
            QByteArray l = linha(400, {{1, "1"},
                                       {109, "06"},
                                       {111, "211226"},
                                       {117, "MENS-0123"},
                                       {147, "201226"},
                                       {153, "0000000004550"},
                                       {228, "0000000000000"},
                                       {241, "0000000000000"},
                                       {254, "0000000004600"},
                                       {267, "0000000000050"}});
            for (const auto &[pos, valor] : proprios)
                l.replace(pos - 1, qstrlen(valor), valor);
            return l;
        };
        // Santander, Banrisul and Banco do Nordeste put the nosso número at 63, the fee at 176 and
        // the credit date at 296, and their numbers come back unformatted.
        QTest::newRow("Santander")
            << arquivo400("033SANTANDER",
                          comum({{63, "00001236"}, {176, "0000000000150"}, {296, "221226"}}))
            << "00001236"
            << "2026-12-22";
        QTest::newRow("Banrisul") << arquivo400("041BANRISUL", comum({{63, "0000012300"},
                                                                      {176, "0000000000150"},
                                                                      {296, "221226"}}))
                                  << "0000012300"
                                  << "2026-12-22";
        QTest::newRow("Banco do Nordeste")
            << arquivo400("004B.DO NORDESTE",
                          comum({{63, "00001236"}, {176, "0000000000150"}, {296, "221226"}}))
            << "00001236"
            << "2026-12-22";
        // Sicoob, "Layout_Cobranca_CNAB400.xls", planilha "04.Retorno - CNAB400": 63-74
        // nosso número, 176-181 credit date, 182-188 fee, 267-279 interest, 280-292 other
        // receipts (the fine).
        QTest::newRow("Sicoob") << arquivo400("756 - BANCOOB S/A", comum({{63, "000000001235"},
                                                                          {176, "221226"},
                                                                          {182, "0000150"},
                                                                          {267, "0000000000030"},
                                                                          {280, "0000000000020"}}))
                                << "0000123-5"
                                << "2026-12-22";
    }

    void retornoOutrosBancos400()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, nosso);
        QFETCH(QString, credito);
        const Retorno r = lerRetorno(conteudo);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.titulos.size(), 1);
        const TituloRetorno &t = r.titulos[0];
        QCOMPARE(t.nossoNumero, nosso);
        QCOMPARE(t.numeroDocumento, QStringLiteral("MENS-0123"));
        QCOMPARE(t.ocorrencia, QStringLiteral("06"));
        QCOMPARE(t.valorDocumento, Centavos(4550));
        QCOMPARE(t.valorPago, Centavos(4600));
        // For Sicoob this is 0.30 interest plus 0.20 other receipts; the other banks give 0.50 at
        // 267 alone.
        QCOMPARE(t.jurosMulta, Centavos(50));
        QCOMPARE(t.tarifa, Centavos(150));
        QCOMPARE(t.dataOcorrencia, QDate(2026, 12, 21));
        // Compared as ISO text, so a credit date that could not be read shows up as an empty
        // string.
        QCOMPARE(t.dataCredito.toString(Qt::ISODate), credito);
    }

    void retornoTituloATitulo()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, banco);
        QFETCH(int, layout);
        QFETCH(QStringList, titulos);

        const Retorno r = lerRetorno(conteudo);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.banco, banco);
        QCOMPARE(r.layout, layout);
        QStringList lidos;
        // Amounts print in plain style, such as 45.50 and 0.00.
        auto v = [](Centavos c) { return money::formatAmount(c, money::Style::Plain); };
        // Invalid dates, such as zeros in a credit field, print empty, which is how the expected
        // lines of rejected titles end.
        auto d = [](const QDate &x) { return x.isValid() ? x.toString(Qt::ISODate) : QString(); };
        // Each title becomes one |-joined line in the column order of titulos.
        for (const TituloRetorno &t : r.titulos)
            lidos << QStringList{t.nossoNumero,       t.numeroDocumento,   t.ocorrencia,
                                 t.ocorrenciaTexto,   d(t.dataOcorrencia), d(t.vencimento),
                                 v(t.valorDocumento), v(t.valorPago),      v(t.jurosMulta),
                                 v(t.desconto),       v(t.abatimento),     v(t.tarifa),
                                 d(t.dataCredito)}
                         .join(u'|');
        // The comparison includes order, so titles must come back in file order.
        QCOMPARE(lidos, titulos);
    }

    // The CNAB 240 header names the beneficiary by CNPJ; a CPF, zeros or a CNAB 400 header
    // name none.
    void retornoBeneficiario_data()
    {
        QTest::addColumn<QByteArray>("cabecalho");
        QTest::addColumn<QString>("cnpj");
        // Header kind 2 at 18 and a CNPJ at 19-32 give the 14 digits.
        QTest::newRow("CNPJ")
            << linha(240, {{1, "75600000"}, {18, "2"}, {19, "11222333000181"}, {143, "2"}})
            << QStringLiteral("11222333000181");
        // Kind 1, a CPF, is expected to give an empty document.
        QTest::newRow("CPF")
            << linha(240, {{1, "75600000"}, {18, "1"}, {19, "00012345678909"}, {143, "2"}})
            << QString();
        // A CNPJ of zeros is expected to give an empty document.
        QTest::newRow("zeros")
            << linha(240, {{1, "75600000"}, {18, "2"}, {19, "00000000000000"}, {143, "2"}})
            << QString();
        // A 400 header is expected to give an empty document.
        QTest::newRow("400") << linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}})
                             << QString();
    }
    void retornoBeneficiario()
    {
        QFETCH(QByteArray, cabecalho);
        // A 240 header gets a lot header, a lot trailer and a file trailer with no titles; a 400
        // header gets only a trailer.
        const Retorno r = cabecalho.size() == 240
                              ? lerRetorno(arquivo({cabecalho, linha(240, {{1, "75600011"}}),
                                                    linha(240, {{1, "75600015"}}),
                                                    linha(240, {{1, "75699999"}})}))
                              : lerRetorno(arquivo({cabecalho, linha(400, {{1, "9"}})}));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QTEST(r.documentoBeneficiario, "cnpj");
    }

    void retornoRecusado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("erro");

        const QByteArray h = linha(240, {{1, "34100000"}, {143, "2"}});
        const QByteArray t = linha(240, {{1, "34100013"},
                                         {14, "T"},
                                         {16, "06"},
                                         {74, "20122026"},
                                         {82, "000000000004550"},
                                         {199, "000000000000000"}});
        // The paid value at 78-92 holds the letter X, for the "valor com letra" row.
        const QByteArray u = linha(240, {{1, "34100013"},
                                         {14, "U"},
                                         {18, "000000000000000"},
                                         {33, "000000000000000"},
                                         {48, "000000000000000"},
                                         {78, "0000000000045X0"}});
        // File trailer with 99999 at 4-8. The "linhas perdidas" row instead writes a count of 6 at
        // 24-29 against the two lines present.
        const QByteArray fim = linha(240, {{1, "34199999"}});

        // A file with only a line break has no records.
        QTest::newRow("vazio") << QByteArray("\r\n") << "O arquivo de retorno está vazio.";
        // The T is cut to 239 bytes; line numbers in the messages count from 1.
        QTest::newRow("linha curta")
            << arquivo({h, t.left(239), fim}) << "Linha 2: tem 239 posições, esperadas 240.";
        // A 9-byte first line fits neither width.
        QTest::newRow("primeira linha de outro tamanho")
            << QByteArray("02RETORNO\r\n")
            << "Linha 1: tem 9 posições; o arquivo de retorno CNAB tem linhas de 240 ou 400 "
               "posições.";
        // 1 instead of 2 at 143 marks a remittance header, which is refused.
        QTest::newRow("remessa no lugar do retorno")
            << arquivo({linha(240, {{1, "34100000"}, {143, "1"}}), fim})
            << "Linha 1: não é o cabeçalho de um arquivo de retorno CNAB 240.";
        // An unknown bank code at 77-79 of a 400 header.
        QTest::newRow("banco desconhecido")
            << arquivo({linha(400, {{1, "02RETORNO"}, {77, "999"}}), linha(400, {{1, "9"}})})
            << "Linha 1: banco \"999\" desconhecido.";
        // Without a file trailer, the error points at the last line present.
        QTest::newRow("sem o registro final")
            << arquivo({h, t})
            << "Linha 2: falta o registro final do arquivo (arquivo incompleto).";
        // A sound structure with a letter in the U's paid value; the message names the field and
        // its positions.
        QTest::newRow("valor com letra")
            << arquivo({h, t, u, fim}) << "Linha 3: Valor pago (posições 78 a 92) não é numérico.";
        QTest::newRow("linhas perdidas")
            << arquivo({h, linha(240, {{1, "34199999"}, {24, "000006"}})})
            << "Linha 2: o registro final conta 6 registros, mas o arquivo tem 2.";
        // A T followed directly by the file trailer.
        QTest::newRow("segmento T sem U")
            << arquivo({h, t, fim}) << "Linha 3: esperado o segmento U do título anterior.";
        // A known bank whose return is not read gets a message naming it.
        QTest::newRow("Banco da Amazônia")
            << arquivo({linha(400, {{1, "02RETORNO"}, {77, "003"}}), linha(400, {{1, "9"}})})
            << "Linha 1: o Navelo ainda não lê o retorno CNAB do Banco da Amazônia (003); consulte "
               "os títulos pelos canais do banco.";
        // The occurrence date field holds a day its month lacks, and the message quotes the raw
        // six digits.
        QTest::newRow("data impossível")
            << arquivo({linha(400, {{1, "02RETORNO"}, {77, "237"}}),
                        linha(400, {{1, "1"}, {109, "06"}, {111, "310226"}}),
                        linha(400, {{1, "9"}})})
            << "Linha 2: Data da ocorrência \"310226\" não é uma data válida.";
    }

    void retornoRecusado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, erro);
        const Retorno r = lerRetorno(conteudo);
        // The error text must match exactly, and a refused file returns no titles.
        QCOMPARE(r.erro, erro);
        QVERIFY(r.titulos.isEmpty());
    }
};

// Runs the tests under a core application without a GUI. The moc include supplies the meta-object
// code for TestCnab, which is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCnab)
#include "tst_cnab.moc"
