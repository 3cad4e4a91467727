/*
 * Tests the slip computation with no database or screen: the due-date factor, the barcode, free
 * field, nosso número and agency/code text of each bank layout, the printed line and its decoding
 * back to the barcode, refusals and their messages, reading amounts as centavos, and the list of
 * supported layouts. calcularBoleto takes a BancoConfig and a Titulo and returns a ResultadoBoleto
 * whose ok() and erro report the outcome. colunasNecessarias reuses the rows of bancos_data, so
 * each layout's worked example also checks which columns it cannot do without.
 */
#include "boleto.h"
#include "money.h"

#include <QtTest>

using namespace navelo::cobranca;
using navelo::Centavos;

// These declarations let the two structs be QTest columns, which store values in QVariant.
Q_DECLARE_METATYPE(navelo::cobranca::BancoConfig)
Q_DECLARE_METATYPE(navelo::cobranca::Titulo)

class TestBoleto : public QObject
{
    Q_OBJECT

private slots:
    void fatorVencimento_data()
    {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<int>("fator");
        // The factor is 1000 plus the days since this date: 2010-01-01 is 3469 days later, giving
        // 4469. 2025-02-21 reaches 9999 and the next day starts again at 1000.
        QTest::newRow("first accepted day") << QDate(2000, 7, 3) << 1000;
        QTest::newRow("day before the range") << QDate(2000, 7, 2) << -1;
        QTest::newRow("base date") << QDate(1997, 10, 7) << -1;
        QTest::newRow("mid first cycle") << QDate(2010, 1, 1) << 4469;
        QTest::newRow("last day of first cycle") << QDate(2025, 2, 21) << 9999;
        QTest::newRow("restart") << QDate(2025, 2, 22) << 1000;
        QTest::newRow("day after restart") << QDate(2025, 2, 23) << 1001;
        // The second cycle ends at factor 9999; one day later there is no factor and -1 is
        // returned.
        QTest::newRow("last accepted day") << ultimoVencimentoAceito() << 9999;
        QTest::newRow("after second cycle") << ultimoVencimentoAceito().addDays(1) << -1;
        QTest::newRow("null date") << QDate() << -1;
    }
    void fatorVencimento()
    {
        QFETCH(QDate, vencimento);
        QFETCH(int, fator);
        QCOMPARE(navelo::cobranca::fatorVencimento(vencimento), fator);
    }

    // One table per bank layout. Check digits marked "published" are the banks' own worked
    // examples; the other cases follow each bank's published composition rules.
    void bancos_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::addColumn<Titulo>("titulo");
        QTest::addColumn<QString>("codigoBarras");
        QTest::addColumn<QString>("nossoNumero");
        QTest::addColumn<QString>("agenciaCodigo");

        // Arguments follow the BancoConfig fields in order; digagencia and numero are left at
        // their defaults.
        auto banco = [](int vinculo, QString agencia, QString conta, QString digconta,
                        QString codcedente, QString convenio, QString carteira,
                        QString modalidade = {}, QString operacao = {}) {
            BancoConfig b;
            b.vinculo = vinculo;
            b.agencia = agencia;
            b.conta = conta;
            b.digconta = digconta;
            b.codcedente = codcedente;
            b.convenio = convenio;
            b.carteira = carteira;
            b.modalidade = modalidade;
            b.operacao = operacao;
            return b;
        };
        // Every slip falls due on 2025-03-01, factor 1007 since 2025-02-22 is 1000; the value
        // defaults to 10000 centavos and the installment to 1.
        auto titulo = [](QString nosso, qint64 centavos = 10000, int parcela = 1) {
            Titulo t;
            t.nossoNumero = nosso;
            t.vencimento = QDate(2025, 3, 1);
            t.valorCentavos = Centavos(centavos);
            t.parcela = parcela;
            t.emissao = QDate(2025, 1, 10);
            return t;
        };

        // Banco do Brasil, agreement of 7 digits; the linha digitável's first three fields are
        // those of the bank's published example (agreement 1234567, number 1, wallet 17).
        QTest::newRow("bb convenio 7")
            << banco(1, "1234", "123456", "", "", "1234567", "17") << titulo("1", 12345)
            << "00198100700000123450000001234567000000000117"
            << "12345670000000001"
            << "1234-3 / 00123456-0";
        // BB numbers the complement of a 7-digit agreement from 0: the nosso número as a
        // whole (agreement + complement) is never zero.
        QTest::newRow("bb convenio 7, complement 0")
            << banco(1, "1234", "123456", "", "", "1234567", "17") << titulo("0", 12345)
            << "00191100700000123450000001234567000000000017"
            << "12345670000000000"
            << "1234-3 / 00123456-0";
        // The barcode keeps the standard head: bank "001", currency "9", check digit, factor
        // "1007" and the value in ten digits, "0000010000".
        QTest::newRow("bb convenio 6 (API layout)")
            << banco(36, "1234", "123456", "", "", "123456", "18") << titulo("42")
            << "00191100700000100001234560004212340012345618"
            << "12345600042-4"
            << "1234-3 / 00123456-0";
        QTest::newRow("bb convenio 4 (web service layout)")
            << banco(37, "1234", "123456", "", "", "1234", "11") << titulo("7")
            << "00195100700000100001234000000712340012345611"
            << "12340000007-0"
            << "1234-3 / 00123456-0";
        // A free nosso número comes out padded to 17 digits.
        QTest::newRow("bb convenio 6 free number 17")
            << banco(1, "1234", "123456", "", "", "123456", "16", "21") << titulo("98765")
            << "00192100700000100001234560000000000009876521"
            << "00000000000098765"
            << "1234-3 / 00123456-0";
        // Published: nosso número 566612457800 has check digit 2.
        QTest::newRow("santander")
            << banco(2, "1234", "", "", "1234567", "", "101") << titulo("566612457800")
            << "03397100700000100009123456756661245780020101"
            << "566612457800-2"
            << "1234 / 1234567";
        // Published: beneficiary code 005507 has check digit 7.
        QTest::newRow("caixa sigcb") << banco(3, "1234", "", "", "005507", "", "RG") << titulo("1")
                                     << "10496100700000100000055077000100040000000018"
                                     << "14/000000000000001-4"
                                     << "1234/005507-7";
        // Codes of 7 digits (issued from 1100000) go into the free field as they are, with no
        // check digit of their own, in the place of the 6-digit code and its digit.
        QTest::newRow("caixa sigcb, 7-digit code")
            << banco(3, "1234", "", "", "1242669", "", "RG") << titulo("1")
            << "10497100700000100001242669000100040000000019"
            << "14/000000000000001-4"
            << "1234/1242669";
        // Published: wallet 19, number 00000000002 has check digit 8.
        QTest::newRow("bradesco") << banco(5, "1234", "1234567", "", "", "", "19") << titulo("2")
                                  << "23791100700000100001234190000000000212345670"
                                  << "19/00000000002-8"
                                  << "1234 / 1234567";
        // Wallet 09 gives the same number the letter P in its check position, so that position is
        // not always a digit.
        QTest::newRow("bradesco digit P")
            << banco(5, "1234", "1234567", "", "", "", "09") << titulo("2")
            << "23796100700000100001234090000000000212345670"
            << "09/00000000002-P"
            << "1234 / 1234567";
        // Published: agency 0057, account 12345-7, wallet 110, number 12345678 has DAC 8.
        QTest::newRow("itau") << banco(6, "0057", "12345", "7", "", "", "110") << titulo("12345678")
                              << "34191100700000100001101234567880057123457000"
                              << "110/12345678-8"
                              << "0057 / 12345-7";
        // digconta is empty here, yet the agency text still shows "12345-7": the account's digit
        // is computed when not given.
        QTest::newRow("itau wallet without agency in the DAC")
            << banco(6, "0057", "12345", "", "", "", "126") << titulo("123")
            << "34195100700000100001260000012330057123457000"
            << "126/00000123-3"
            << "0057 / 12345-7";
        // The operation "02" appears between agency and code in the agency text.
        QTest::newRow("sicredi") << banco(8, "0100", "", "", "12345", "", "", "", "02")
                                 << titulo("1") << "74891100700000100001125200001201000212345100"
                                 << "25/200001-2"
                                 << "0100.02.12345";
        // The only row with an installment other than 1.
        QTest::newRow("sicoob") << banco(9, "4327", "", "", "229385", "", "1", "01")
                                << titulo("55", 10000, 2)
                                << "75699100700000100001432701022938500000554002"
                                << "0000055-4"
                                << "4327 / 0229385";
        // This nosso número ends in two check digits.
        QTest::newRow("banrisul") << banco(10, "1102", "", "", "9000150", "", "")
                                  << titulo("22832563")
                                  << "04193100700000100002111029000150228325634059"
                                  << "22832563-51"
                                  << "1102 / 9000150";
        // Short agency and account are zero-padded in the agency text, "16" to "0016" and "1234"
        // to "0001234".
        QTest::newRow("banco do nordeste")
            << banco(13, "16", "1234", "5", "", "", "21") << titulo("123")
            << "00493100700000100000016000123450000123621000"
            << "0000123-6"
            << "0016 / 0001234-5";
        // No wallet is given, and the nosso número is shown as 16 digits without a check digit.
        QTest::newRow("banco da amazonia")
            << banco(20, "12", "", "", "", "3456", "") << titulo("77")
            << "00398100700000100000012345600000000000000778"
            << "0000000000000077"
            << "0012 / 3456";
    }
    void bancos()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(Titulo, titulo);
        QFETCH(QString, codigoBarras);
        QFETCH(QString, nossoNumero);
        QFETCH(QString, agenciaCodigo);

        const ResultadoBoleto r = calcularBoleto(banco, titulo);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.codigoBarras, codigoBarras);
        // The free field is the 25 characters after the 19 of bank, currency, check digit, factor
        // and value.
        QCOMPARE(r.campoLivre, codigoBarras.mid(19));
        QCOMPARE(r.nossoNumero, nossoNumero);
        QCOMPARE(r.agenciaCodigo, agenciaCodigo);
        // The printed line verifies and leads back to the same barcode.
        QCOMPARE(r.linhaDigitavel.size(), 54);
        QString erro;
        // Decoding the printed line must check its digits and give back exactly the barcode it
        // came from.
        QCOMPARE(codigoBarrasDaLinha(r.linhaDigitavel, &erro), codigoBarras);
        QVERIFY(erro.isEmpty());
    }

    // The columns a layout names as needed are exactly those whose absence stops its slips:
    // each worked example fails without any one of them and still builds without any other.
    void colunasNecessarias_data() { bancos_data(); }
    void colunasNecessarias()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(Titulo, titulo);
        const QStringList necessarias = navelo::cobranca::colunasNecessarias(banco.vinculo);
        // Every layout names at least one column, so the loop below always has something to prove.
        QVERIFY(!necessarias.isEmpty());
        // Pointers to members let one loop clear each column of a copy in turn.
        const QList<std::pair<QString, QString BancoConfig::*>> colunas = {
            {"agencia", &BancoConfig::agencia},       {"digagencia", &BancoConfig::digagencia},
            {"conta", &BancoConfig::conta},           {"digconta", &BancoConfig::digconta},
            {"codcedente", &BancoConfig::codcedente}, {"convenio", &BancoConfig::convenio},
            {"carteira", &BancoConfig::carteira},     {"modalidade", &BancoConfig::modalidade},
            {"operacao", &BancoConfig::operacao}};
        for (const auto &[nome, membro] : colunas) {
            BancoConfig sem = banco;
            sem.*membro = QString();
            const ResultadoBoleto r = calcularBoleto(sem, titulo);
            // A column named as needed must make the slip fail when cleared; any other column
            // cleared must leave it building.
            QVERIFY2(r.ok() != necessarias.contains(nome),
                     qPrintable(nome + QStringLiteral(": ") + r.erro));
        }
    }

    void linhaDigitavelImpressa()
    {
        // The free field of the barcode, "0000001234567000000000117", is split into fields of 5,
        // 10 and 10 digits, each followed by its check digit; the first field also carries "0019",
        // and the barcode's check digit "8" and factor plus value "10070000012345" close the line.
        QCOMPARE(linhaDigitavel("00198100700000123450000001234567000000000117"),
                 QString("00190.00009 01234.567004 00000.001172 8 10070000012345"));
    }

    void linhaComDigitoErrado_data()
    {
        QTest::addColumn<QString>("linha");
        // Each row alters one character of the line above or, in the last, drops one; every change
        // must be caught.
        QTest::newRow("field 1") << "00191.00009 01234.567004 00000.001172 8 10070000012345";
        QTest::newRow("field 3") << "00190.00009 01234.567004 00000.001173 8 10070000012345";
        QTest::newRow("barcode digit") << "00190.00009 01234.567004 00000.001172 7 10070000012345";
        QTest::newRow("value") << "00190.00009 01234.567004 00000.001172 8 10070000012346";
        QTest::newRow("too short") << "00190.00009 01234.567004 00000.001172 8 1007000001234";
    }
    void linhaComDigitoErrado()
    {
        QFETCH(QString, linha);
        QString erro;
        // A refused line yields no barcode and always an explanation.
        QVERIFY(codigoBarrasDaLinha(linha, &erro).isEmpty());
        QVERIFY(!erro.isEmpty());
    }

    void recusas_data()
    {
        QTest::addColumn<int>("vinculo");
        QTest::addColumn<QString>("convenio");
        QTest::addColumn<QString>("carteira");
        QTest::addColumn<QString>("nossoNumero");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("trecho");

        const QDate v(2025, 3, 1);
        // Unsupported layouts are refused with their name, for instance vinculo 12 with "cobHSBC".
        QTest::newRow("hsbc layout") << 12 << "1234567"
                                     << "17"
                                     << "1" << v << qint64(100) << "cobHSBC";
        QTest::newRow("caixa sicob layout") << 4 << "1234567"
                                            << "17"
                                            << "1" << v << qint64(100) << "cobCaixaSicob";
        QTest::newRow("no layout") << 0 << "1234567"
                                   << "17"
                                   << "1" << v << qint64(100) << "cobNenhum";
        QTest::newRow("unknown layout") << 99 << "1234567"
                                        << "17"
                                        << "1" << v << qint64(100) << "vínculo 99";
        // 10000000000 centavos is one centavo over 99999999.99, the largest value the ten-digit
        // field holds.
        QTest::newRow("value too large") << 1 << "1234567"
                                         << "17"
                                         << "1" << v << qint64(10000000000) << "99999999.99";
        QTest::newRow("negative value") << 1 << "1234567"
                                        << "17"
                                        << "1" << v << qint64(-1) << "negativo";
        QTest::newRow("due date too early")
            << 1 << "1234567"
            << "17"
            << "1" << QDate(2000, 7, 2) << qint64(100) << "fator de vencimento";
        QTest::newRow("due date too late")
            << 1 << "1234567"
            << "17"
            << "1" << ultimoVencimentoAceito().addDays(1) << qint64(100) << "fator de vencimento";
        // With a 7-digit agreement the number may have at most 10 digits; this one has 11.
        QTest::newRow("nosso numero too long")
            << 1 << "1234567"
            << "17"
            << "12345678901" << v << qint64(100) << "mais de 10 dígitos";
        QTest::newRow("nosso numero with letters") << 1 << "1234567"
                                                   << "17"
                                                   << "12A" << v << qint64(100) << "Nosso número";
        QTest::newRow("agreement of 5 digits") << 1 << "12345"
                                               << "17"
                                               << "1" << v << qint64(100) << "4, 6 ou 7 dígitos";
        QTest::newRow("wallet not of the bank") << 1 << "1234567"
                                                << "19"
                                                << "1" << v << qint64(100) << "carteira 19";
    }
    void recusas()
    {
        QFETCH(int, vinculo);
        QFETCH(QString, convenio);
        QFETCH(QString, carteira);
        QFETCH(QString, nossoNumero);
        QFETCH(QDate, vencimento);
        QFETCH(qint64, centavos);
        QFETCH(QString, trecho);

        // Only the fields these rows vary are set; the others keep their defaults.
        BancoConfig b;
        b.vinculo = vinculo;
        b.agencia = "1234";
        b.conta = "123456";
        b.convenio = convenio;
        b.carteira = carteira;
        Titulo t;
        t.nossoNumero = nossoNumero;
        t.vencimento = vencimento;
        t.valorCentavos = Centavos(centavos);
        const ResultadoBoleto r = calcularBoleto(b, t);
        QVERIFY(!r.ok());
        QVERIFY2(r.erro.contains(trecho), qPrintable(r.erro));
        // A refused slip leaves no partial barcode or line behind.
        QVERIFY(r.codigoBarras.isEmpty());
        QVERIFY(r.linhaDigitavel.isEmpty());
    }

    void recusaCamposDoBanco_data()
    {
        QTest::addColumn<BancoConfig>("banco");
        QTest::addColumn<QString>("trecho");
        // The Itaú worked example without its nosso número; each copy below breaks one field.
        BancoConfig itau;
        itau.vinculo = 6;
        itau.agencia = "0057";
        itau.conta = "12345";
        itau.carteira = "110";
        BancoConfig itauDigito = itau;
        // The computed digit for this account is 7, as the "itau" row shows, so "3" does not
        // match.
        itauDigito.digconta = "3";
        BancoConfig itauEspecial = itau;
        itauEspecial.carteira = "198";
        BancoConfig semConta = itau;
        semConta.conta.clear();
        BancoConfig contaComTraco = itau;
        contaComTraco.conta = "12345-7";
        BancoConfig outroBanco = itau;
        // Bank number 237 with the Itaú layout is refused, and the message names the number.
        outroBanco.numero = "237";
        BancoConfig caixaComDigito;
        caixaComDigito.vinculo = 3;
        caixaComDigito.agencia = "1234";
        // 100550 and its check digit 2: no code of 7 digits is below 1100000.
        caixaComDigito.codcedente = "1005502";
        caixaComDigito.carteira = "RG";
        QTest::newRow("account digit does not match") << itauDigito << "não confere";
        QTest::newRow("special wallet") << itauEspecial << "carteira 198";
        QTest::newRow("missing account") << semConta << "\"Conta\" não informado";
        QTest::newRow("account with hyphen") << contaComTraco << "só números";
        QTest::newRow("bank number of another bank") << outroBanco << "237";
        QTest::newRow("caixa code with its digit") << caixaComDigito << "6 dígitos";
    }
    void recusaCamposDoBanco()
    {
        QFETCH(BancoConfig, banco);
        QFETCH(QString, trecho);
        Titulo t;
        t.nossoNumero = "1";
        t.vencimento = QDate(2025, 3, 1);
        t.valorCentavos = Centavos(100);
        const ResultadoBoleto r = calcularBoleto(banco, t);
        QVERIFY(!r.ok());
        QVERIFY2(r.erro.contains(trecho), qPrintable(r.erro));
    }

    void valoresDecimais_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("two decimals") << "1234.56" << qint64(123456);
        QTest::newRow("one decimal") << "0.5" << qint64(50);
        QTest::newRow("integer") << "45" << qint64(4500);
        QTest::newRow("blanks around") << " 45.00 " << qint64(4500);
        // The largest value a slip's value field can carry.
        QTest::newRow("maximum of a slip") << "99999999.99" << qint64(9999999999);
        // Only a point is the decimal separator; a comma, a second point or a third decimal is
        // refused.
        QTest::newRow("comma") << "1234,56" << qint64(-1);
        QTest::newRow("thousands separator") << "1.234.56" << qint64(-1);
        QTest::newRow("three decimals") << "1.234" << qint64(-1);
        QTest::newRow("sign") << "-5.00" << qint64(-1);
        QTest::newRow("point without decimals") << "5." << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void valoresDecimais()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, centavos);
        // Starting at -1 makes refused rows also check that a failed read leaves the value
        // untouched.
        Centavos lido(-1);
        QString erro;
        QCOMPARE(navelo::money::parsePlainAmount(texto, lido, erro), centavos >= 0);
        QCOMPARE(lido.value(), centavos);
        QCOMPARE(erro.isEmpty(), centavos >= 0);
    }

    // Values read from the database as double become exact centavos.
    void valoresDoBanco()
    {
        using navelo::money::formatAmount;
        using navelo::money::Style;
        // In double arithmetic 0.29 times 100 is 28.999999999999996, so fromReais must round, not
        // truncate, to reach 29.
        QCOMPARE(Centavos::fromReais(0.29), Centavos(29));
        // 0.1 + 0.2 is 0.30000000000000004 as a double, and still becomes exactly 30 centavos.
        QCOMPARE(Centavos::fromReais(0.1 + 0.2), Centavos(30));
        QCOMPARE(Centavos::fromReais(1234.56), Centavos(123456));
        // The plain style writes a point, two decimals and no thousands separator.
        QCOMPARE(formatAmount(Centavos(123456), Style::Plain), QString("1234.56"));
        QCOMPARE(formatAmount(Centavos(5), Style::Plain), QString("0.05"));
    }

    void layoutsSuportados()
    {
        // Exactly the layouts with a worked example in bancos_data.
        QCOMPARE(tiposCobrancaSuportados(), (QList<int>{1, 2, 3, 5, 6, 8, 9, 10, 13, 20, 36, 37}));
        // A layout can have a name without being supported; 48 has none and gives an empty string.
        QCOMPARE(nomeTipoCobranca(47), QString("cobBancoOriginal"));
        QCOMPARE(nomeTipoCobranca(48), QString());
    }
};

// No widgets are used, so no application object is created.
QTEST_APPLESS_MAIN(TestBoleto)
#include "tst_boleto.moc"
