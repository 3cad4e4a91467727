/*
 * Tests the CNAB return and remittance helpers. relatorioRetorno and gravarRelatorioRetorno build
 * the processed-return report, tituloRemessa maps a slip's fields to a remittance title, and
 * lerNossoNumero normalises numbers read from a return. conferirRetorno decides whether a return
 * file matches the chosen bank and the union's CNPJ. retornado and retornoDe build minimal inputs,
 * and the report is compared byte for byte with a reference file under NAVELO_TEST_DATA.
 */
#include "lotecnab.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::cobranca;

namespace {

// valor and pago are amounts in centavos.
TituloRetorno retornado(const QString &nosso, qint64 valor, qint64 pago, const QDate &ocorrencia)
{
    TituloRetorno t;
    t.nossoNumero = nosso;
    t.valorDocumento = Centavos(valor);
    t.valorPago = Centavos(pago);
    t.dataOcorrencia = ocorrencia;
    return t;
}

Retorno retornoDe(const QString &banco, const QString &cnpj)
{
    Retorno r;
    r.banco = banco;
    // With no CNPJ the return is marked as layout 400, otherwise as 240, so the rows of conferir
    // cover both kinds.
    r.layout = cnpj.isEmpty() ? 400 : 240;
    r.documentoBeneficiario = cnpj;
    return r;
}

} // namespace

class TestLoteCnab : public QObject
{
    Q_OBJECT

private slots:
    // The report as the office's other programs read it: four lines a title, CR LF,
    // Windows-1252 accents, plain amounts, an occurrence without date left blank.
    void relatorio()
    {
        // The three titles cover a payment equal to the value, one above it (124710 against
        // 123456), and an unpaid one with no occurrence date. The second number keeps its leading
        // zeros.
        const QList<TituloRetorno> titulos = {
            retornado(QStringLiteral("101"), 4500, 4500, QDate(2026, 12, 10)),
            retornado(QStringLiteral("00000102"), 123456, 124710, QDate(2027, 1, 2)),
            retornado(QStringLiteral("103"), 50, 0, {}),
        };
        QFile f(qEnvironmentVariable("NAVELO_TEST_DATA") +
                QStringLiteral("/data/retornoprocessado.txt"));
        // The file name is printed on failure, so an unset NAVELO_TEST_DATA shows up as a bare
        // "/data/..." path.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray esperado = f.readAll();
        const QByteArray obtido = relatorioRetorno(titulos);
        // The comparison is made line by line first so a difference points at its line; splitting
        // on '\n' alone keeps each CR, so line endings are checked too.
        const QList<QByteArray> linhasEsperadas = esperado.split('\n');
        const QList<QByteArray> linhas = obtido.split('\n');
        QCOMPARE(linhas.size(), linhasEsperadas.size());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            QCOMPARE(linhas[i], linhasEsperadas[i]);
        QCOMPARE(obtido, esperado);
        // With no titles the report is empty.
        QVERIFY(relatorioRetorno({}).isEmpty());

        QTemporaryDir pasta;
        QString caminho, erro;
        // On success caminho receives the absolute path of RetornoProcessado.txt inside the given
        // folder.
        QVERIFY2(gravarRelatorioRetorno(titulos, pasta.path(), caminho, erro), qPrintable(erro));
        QCOMPARE(QFileInfo(caminho).fileName(), QStringLiteral("RetornoProcessado.txt"));
        QVERIFY(QFileInfo(caminho).isAbsolute());
        QFile gravado(caminho);
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        QCOMPARE(gravado.readAll(), esperado);
        // The folder is not created, so a missing one makes the write fail with a message.
        QVERIFY(!gravarRelatorioRetorno(titulos, pasta.filePath(QStringLiteral("nao/existe")),
                                        caminho, erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar")), qPrintable(erro));
    }

    // From the slip's fields to the remittance's: interest a month to a day, the fine in
    // hundredths, the dates only after the due date, one address line.
    void tituloParaRemessa_data()
    {
        QTest::addColumn<qint64>("moraMes");
        QTest::addColumn<double>("multa");
        QTest::addColumn<QDate>("dataMora");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("complemento");
        QTest::addColumn<qint64>("jurosDia");
        QTest::addColumn<int>("multaCentesimos");
        QTest::addColumn<QDate>("dataJuros");
        QTest::addColumn<QString>("endereco");
        const QDate depois(2027, 2, 11);
        // The due date is 10 Jan 2027. The expected daily interest fits a 30-day month: 500 / 30 ≈
        // 16.67 becomes 17, and 3000 / 30 = 100. A 5 % fine becomes 500 hundredths and 2.5 %
        // becomes 250.
        QTest::newRow("as opened")
            << qint64(500) << 5.0 << depois << "12"
            << "AP 3" << qint64(17) << 500 << depois << "Rua das Redes, 12 AP 3";
        QTest::newRow("none") << qint64(0) << 0.0 << QDate() << ""
                              << "" << qint64(0) << 0 << QDate() << "Rua das Redes";
        // A mora date equal to the due date is not after it, so both dates come out empty while
        // interest and fine are still carried.
        QTest::newRow("date not after due")
            << qint64(3000) << 2.5 << QDate(2027, 1, 10) << "7"
            << "" << qint64(100) << 250 << QDate() << "Rua das Redes, 7";
    }
    void tituloParaRemessa()
    {
        QFETCH(qint64, moraMes);
        QFETCH(double, multa);
        QFETCH(QDate, dataMora);
        QFETCH(QString, numero);
        QFETCH(QString, complemento);
        TituloFicha f;
        f.titulo.nossoNumero = QStringLiteral("101");
        f.titulo.vencimento = QDate(2027, 1, 10);
        f.titulo.valorCentavos = Centavos(4500);
        f.aceite = true;
        f.abatimento = Centavos(100);
        f.moraJuros = Centavos(moraMes);
        f.percentualMulta = multa;
        f.dataMoraJuros = dataMora;
        f.pagador.nome = QStringLiteral("JOÃO DA SILVA");
        f.pagador.documento = QStringLiteral("12345678909");
        f.pagador.endereco = QStringLiteral("Rua das Redes");
        f.pagador.numero = numero;
        f.pagador.complemento = complemento;
        f.pagador.cep = QStringLiteral("88790000");
        const TituloRemessa t = tituloRemessa(f);
        QTEST(t.jurosDia.value(), "jurosDia");
        QTEST(t.multaCentesimos, "multaCentesimos");
        QTEST(t.dataJuros, "dataJuros");
        // The fine date is checked against the same column as the interest date, so the two are
        // expected to match in every row.
        QTEST(t.dataMulta, "dataJuros");
        // The number follows the street after a comma and the complement follows after a space;
        // empty parts add nothing.
        QTEST(t.pagador.endereco, "endereco");
        QCOMPARE(t.titulo.nossoNumero, QStringLiteral("101"));
        QCOMPARE(t.titulo.valorCentavos, Centavos(4500));
        QCOMPARE(t.pagador.nome, QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(t.pagador.cep, QStringLiteral("88790000"));
        QCOMPARE(t.abatimento, Centavos(100));
        QVERIFY(t.aceite);
    }

    void nossoNumero_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<bool>("completo");
        QTest::addColumn<QString>("esperado");
        // Without completo, leading zeros are dropped but at least "0" is kept. With completo the
        // number stays as read. A trailing digit such as the 7 in 1017 is kept.
        QTest::newRow("filled with zeros") << "00000101" << false << "101";
        QTest::newRow("complete") << "00000101" << true << "00000101";
        QTest::newRow("with check digit") << "000000001017" << false << "1017";
        QTest::newRow("zero") << "0000" << false << "0";
    }
    void nossoNumero()
    {
        QFETCH(QString, lido);
        QFETCH(bool, completo);
        QList<TituloRetorno> titulos = {retornado(lido, 1, 1, {})};
        lerNossoNumero(titulos, completo);
        QTEST(titulos.first().nossoNumero, "esperado");
        // tituloDoRetorno carries the normalised number over unchanged.
        QCOMPARE(tituloDoRetorno(titulos.first()).titulo.nossoNumero, titulos.first().nossoNumero);
    }

    // A return belongs to the bank chosen and, unless read with its own beneficiary, to the
    // union's CNPJ when its header carries one.
    void conferir_data()
    {
        QTest::addColumn<QString>("bancoArquivo");
        QTest::addColumn<QString>("cnpjArquivo");
        QTest::addColumn<QString>("bancoTela");
        QTest::addColumn<bool>("lerCedente");
        QTest::addColumn<QString>("mensagem");
        // An empty message means the return is accepted.
        QTest::newRow("same") << "237"
                              << "12345678000195"
                              << "237" << false << "";
        // Bank numbers are matched by value, so "001" and "0001" are the same bank. An empty bank
        // choice is not checked.
        QTest::newRow("number with a zero more") << "001"
                                                 << ""
                                                 << "0001" << false << "";
        QTest::newRow("400 without CNPJ") << "237"
                                          << ""
                                          << "237" << false << "";
        QTest::newRow("no bank chosen") << "341"
                                        << ""
                                        << "" << false << "";
        // A different bank is refused even when the beneficiary is read from the file.
        QTest::newRow("other bank")
            << "341"
            << ""
            << "237" << true << "O arquivo de retorno é do banco 341, e o banco escolhido é o 237.";
        // A CNPJ in the header that differs from the union's is refused unless lerCedente is set,
        // as the next row shows.
        QTest::newRow("other beneficiary")
            << "237"
            << "99888777000166"
            << "237" << false
            << "O arquivo de retorno é do beneficiário de CNPJ 99888777000166, não do CNPJ "
               "12345678000195. Para lê-lo assim mesmo, marque \"Ler Cedente do Arq. Retorno\".";
        QTest::newRow("beneficiary from the file") << "237"
                                                   << "99888777000166"
                                                   << "237" << true << "";
    }
    void conferir()
    {
        QFETCH(QString, bancoArquivo);
        QFETCH(QString, cnpjArquivo);
        QFETCH(QString, bancoTela);
        QFETCH(bool, lerCedente);
        // The union's CNPJ is passed formatted while the file holds bare digits, so the match
        // ignores punctuation.
        QTEST(conferirRetorno(retornoDe(bancoArquivo, cnpjArquivo), bancoTela,
                              QStringLiteral("12.345.678/0001-95"), lerCedente),
              "mensagem");
    }
};

QTEST_GUILESS_MAIN(TestLoteCnab)
#include "tst_lotecnab.moc"
