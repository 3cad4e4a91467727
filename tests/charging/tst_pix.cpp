/*
 * Unit tests for the static Pix code builder. Most tests fill a PixEstatico, call gerar() and
 * check the ResultadoPix: either the exact payload text, or a refusal with an empty payload and an
 * error naming the cause. Two data-driven tests pin down textoPix's accent stripping and cutting,
 * and normalizarChavePix's normalisation for each key type. The last test renders a payload with
 * imagemQrCode, saves it as PNG in a temporary folder and reads it back with lerCodigoComZbar, so
 * the QR reader must work on the host.
 */
#include "desenho.h"
#include "leitorcodigos.h"
#include "pix.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace navelo::cobranca;

class TestPix : public QObject
{
    Q_OBJECT

private:
    // Shared fixture for the amount tests: a masked mobile key of type "C", an accented name of 30
    // and a city of 20 characters, and a masked CEP, with the amount set from the given centavos.
    static PixEstatico colonia(qint64 centavos)
    {
        PixEstatico p;
        p.chave = "(11) 91234-5678";
        p.tipoChave = "C";
        p.nome = "Colônia de Pescadores Z-10 Sul"; // 30 characters
        p.cidade = "São João do Rio Pará";         // 20 characters
        p.cep = "12345-678";
        p.valorCentavos = navelo::Centavos(centavos);
        return p;
    }

private slots:
    // The Banco Central's static BR Code example.
    void exemploBancoCentral()
    {
        PixEstatico p;
        p.chave = "123e4567-e12b-12d1-a456-426655440000";
        p.tipoChave = "A";
        p.nome = "Fulano de Tal";
        p.cidade = "BRASILIA";
        // With txid left empty, the payload still carries the identifier "***" in subfield
        // "0503***", followed by "6304" and four hex digits of CRC.
        const ResultadoPix r = p.gerar();
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.payload, QString("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-"
                                    "4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA"
                                    "62070503***63041D3D"));
        // Saying "***" outright is the same as giving no identifier.
        p.txid = "***";
        QCOMPARE(p.gerar().payload, r.payload);
    }

    // The CRC of this payload starts with zero bytes, so it must be written as four hex digits
    // with its leading zeros kept: "00C5", not "C5".
    void crcComZerosAEsquerda()
    {
        PixEstatico p;
        p.chave = "123e4567-e12b-12d1-a456-426655440000";
        p.tipoChave = "A";
        p.nome = "Fulano de Tal";
        p.cidade = "BRASILIA";
        p.txid = "PED17";
        QVERIFY(p.gerar().payload.endsWith("630400C5"));
    }

    // Name of 30 and city of 20 characters, accented: accents go, then 25 and 15 remain.
    void valores_data()
    {
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("payload");
        // The amount is written with a dot and a two-digit length prefix: 4500 centavos give
        // "5405" then "45.00". The key "(11) 91234-5678" appears as "+5511912345678" (length
        // "14"), the name is cut to "Colonia de Pescadores Z-1" (25), the city to "Sao Joao do
        // Rio" (15), and the CEP loses its hyphen.
        QTest::newRow("45.00") << qint64(4500)
                               << "00020126360014br.gov.bcb.pix0114+5511912345678520400005303986"
                                  "540545.005802BR5925Colonia de Pescadores Z-16015Sao Joao do "
                                  "Rio61081234567862070503***6304B6D0";
        // 123456 centavos give the seven-character value "1234.56", so the prefix is "5407" and no
        // thousands separator is written.
        QTest::newRow("1234.56") << qint64(123456)
                                 << "00020126360014br.gov.bcb.pix0114+551191234567852040000530398"
                                    "654071234.565802BR5925Colonia de Pescadores Z-16015Sao Joao "
                                    "do Rio61081234567862070503***6304EF4B";
        // Without amount: the code kept with the key, the payer types the value.
        QTest::newRow("0") << qint64(0)
                           << "00020126360014br.gov.bcb.pix0114+55119123456785204000053039865802"
                              "BR5925Colonia de Pescadores Z-16015Sao Joao do Rio6108123456786207"
                              "0503***63040162";
    }
    void valores()
    {
        QFETCH(qint64, centavos);
        QFETCH(QString, payload);
        const PixEstatico p = colonia(centavos);
        // The expected payloads depend on the cut from 30 to 25 and from 20 to 15, so the fixture
        // lengths are checked before building.
        QCOMPARE(p.nome.size(), 30);
        QCOMPARE(p.cidade.size(), 20);
        const ResultadoPix r = p.gerar();
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.payload, payload);
    }

    // Normalisation inside gerar(): the e-mail key loses its surrounding blanks and is lowercased
    // ("0122" plus 22 characters). The information goes in as subfield "0219" of the merchant
    // account, which makes that field 67 long (18 + 26 + 23). The city loses its accent, and the
    // given txid replaces "***" as "0510MENS202501" inside "6214".
    void identificadorEInformacao()
    {
        PixEstatico p;
        p.chave = " Sindicato@Pesca.org.br ";
        p.tipoChave = "E";
        p.nome = "Sindicato";
        p.cidade = "Itajaí";
        p.txid = "MENS202501";
        p.info = "Mensalidade 01/2025";
        QCOMPARE(p.gerar().payload,
                 QString("00020126670014br.gov.bcb.pix0122sindicato@pesca.org.br0219Mensalidade "
                         "01/20255204000053039865802BR5909Sindicato6006Itajai62140510MENS202501"
                         "6304CC6B"));
    }

    // Input, limit and expected text for textoPix. Accents are dropped, "Nº" becomes "No" and the
    // en dash "-", a sign like "×" is removed, the blanks left around it collapse to one, and the
    // result is cut at the limit.
    void textoSemAcentos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("limpo");
        // "Associacao dos Pescadores" is exactly 25 characters, so the cut falls just before a
        // blank and drops it.
        QTest::newRow("latin-1 accents")
            << "Associação dos Pescadores de Itajaí" << 25 << "Associacao dos Pescadores";
        QTest::newRow("ordinal and dash")
            << "Colônia Nº 3 – Ilhéus" << 25 << "Colonia No 3 - Ilheus";
        QTest::newRow("sign dropped, blanks collapsed") << "Açaí  ×  Peixe" << 15 << "Acai Peixe";
        // At 15 characters the cut falls inside "Pinhais" and leaves no trailing blank.
        QTest::newRow("cut ends on a letter") << "São José dos Pinhais" << 15 << "Sao Jose dos Pi";
    }
    void textoSemAcentos()
    {
        QFETCH(QString, texto);
        QFETCH(int, limite);
        QFETCH(QString, limpo);
        QCOMPARE(textoPix(texto, limite), limpo);
    }

    // Rows for normalizarChavePix. A random key keeps its case and hyphens. "(48) 99876-5432" has
    // 11 digits and gains "+55", while "5555998765432" has 13 digits starting with 55 and only
    // gains "+", so its area code 55 is not taken for the country code. The CNPJ loses its mask,
    // the e-mail is lowercased, and the type letter is accepted in lower case.
    void chaves_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("normalizada");
        QTest::newRow("random as given") << "A"
                                         << "123E4567-e12b-12d1-a456-426655440000"
                                         << "123E4567-e12b-12d1-a456-426655440000";
        QTest::newRow("phone with mask") << "C"
                                         << "(48) 99876-5432"
                                         << "+5548998765432";
        QTest::newRow("phone with country code") << "C"
                                                 << "+55 48 99876-5432"
                                                 << "+5548998765432";
        QTest::newRow("phone digits with 55") << "C"
                                              << "5555998765432"
                                              << "+5555998765432";
        QTest::newRow("cnpj with mask") << "P"
                                        << "11.222.333/0001-81"
                                        << "11222333000181";
        QTest::newRow("e-mail lower case") << "E"
                                           << "Tesouraria@Colonia.ORG.br"
                                           << "tesouraria@colonia.org.br";
        QTest::newRow("lower-case type") << "e"
                                         << "a@b.com"
                                         << "a@b.com";
    }
    void chaves()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, chave);
        QFETCH(QString, normalizada);
        QString erro;
        QCOMPARE(normalizarChavePix(chave, tipo, erro), normalizada);
        // For every valid key the output parameter erro must stay empty.
        QVERIFY(erro.isEmpty());
    }

    // Each row gives the fragment of the Portuguese message expected in ResultadoPix::erro, so
    // rewording a message in the builder means changing the matching row. evp is a well-formed
    // random key, used where the row tests txid, info or amount rather than the key.
    void recusas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("txid");
        QTest::addColumn<QString>("info");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("trecho");
        const QString evp = "123e4567-e12b-12d1-a456-426655440000";
        QTest::newRow("no key") << "A"
                                << ""
                                << ""
                                << "" << qint64(0) << "não informada";
        // Type "F" is refused as a key type before the number itself matters.
        QTest::newRow("cpf type") << "F"
                                  << "12345678909"
                                  << ""
                                  << "" << qint64(0) << "Tipo de chave";
        // The same random key without its hyphens is refused.
        QTest::newRow("random key malformed") << "A"
                                              << "123e4567e12b12d1a456426655440000"
                                              << ""
                                              << "" << qint64(0) << "aleatória";
        // Both a ten-digit landline here and a non-Brazilian number in the next row are refused
        // with a message about mobile numbers.
        QTest::newRow("landline") << "C"
                                  << "(48) 3222-1234"
                                  << ""
                                  << "" << qint64(0) << "celular";
        QTest::newRow("foreign phone") << "C"
                                       << "+1 415 555 0100"
                                       << ""
                                       << "" << qint64(0) << "celular";
        // Same CNPJ as the valid row with its last check digit changed from 1 to 0, so only the
        // check-digit test can refuse it.
        QTest::newRow("cnpj check digits") << "P"
                                           << "11.222.333/0001-80"
                                           << ""
                                           << "" << qint64(0) << "CNPJ";
        QTest::newRow("e-mail without domain") << "E"
                                               << "tesouraria@"
                                               << ""
                                               << "" << qint64(0) << "e-mail";
        QTest::newRow("txid with space") << "A" << evp << "PED 1"
                                         << "" << qint64(0) << "Identificador";
        QTest::newRow("txid with accent") << "A" << evp << "AÇÃO"
                                          << "" << qint64(0) << "Identificador";
        // Twenty-six plain letters, with no blank or accent, so only the length is refused.
        QTest::newRow("txid of 26")
            << "A" << evp << QString(26, u'A') << "" << qint64(0) << "Identificador";
        // 38 characters of information are refused, and the message states that 37 fit.
        QTest::newRow("information too long")
            << "A" << evp << "" << QString(38, u'x') << qint64(0) << "cabem 37";
        // 1000000000000 centavos would be written "10000000000.00", fourteen characters, which the
        // builder refuses.
        QTest::newRow("amount of 14 characters") << "A" << evp << ""
                                                 << "" << qint64(1000000000000) << "máximo";
        QTest::newRow("negative amount") << "A" << evp << ""
                                         << "" << qint64(-1) << "negativo";
    }
    void recusas()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, chave);
        QFETCH(QString, txid);
        QFETCH(QString, info);
        QFETCH(qint64, centavos);
        QFETCH(QString, trecho);
        PixEstatico p;
        p.chave = chave;
        p.tipoChave = tipo;
        p.nome = "Sindicato";
        p.cidade = "Itajaí";
        p.txid = txid;
        p.info = info;
        p.valorCentavos = navelo::Centavos(centavos);
        const ResultadoPix r = p.gerar();
        QVERIFY(!r.ok());
        // A refused build must leave the payload empty, so no partial code can reach a caller.
        QVERIFY(r.payload.isEmpty());
        QVERIFY2(r.erro.contains(trecho), qPrintable(r.erro));
    }

    // The image holds exactly the payload: a scanner reads back the same text, no mark before
    // "000201".
    void qrCodeLidoDeVolta()
    {
        const QString payload = colonia(123456).gerar().payload;
        // The image is made from the payload's UTF-8 bytes with a scale of 4, then saved to a file
        // because lerCodigoComZbar takes a path.
        const QImage qr = imagemQrCode(payload.toUtf8(), 4);
        QVERIFY(!qr.isNull());
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("pix.png");
        QVERIFY(qr.save(arquivo));
        QCOMPARE(lerCodigoComZbar(arquivo), payload);
    }
};

// Runs without an application object, which none of these tests needs.
QTEST_APPLESS_MAIN(TestPix)
#include "tst_pix.moc"
