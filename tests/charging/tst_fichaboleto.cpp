/*
 * Tests the printed bank slip. montarFichas turns a LoteFichas (bank, beneficiary, layout and
 * titles) into a relatorio document plus the numbers it computed, and the layouts test writes that
 * document to PDF with relatorio::gravarPdf. It then reads the PDF back with external tools run
 * through executar: pdftotext for the text, pdftoppm to rasterise each barcode area, and zbarimg
 * to decode Interleaved 2 of 5. Those programs must be on the PATH. loteDeExemplo builds a
 * complete batch with a static Pix payload for each title, and smaller tests cover the bank code
 * check digit, the invoice detail lines and a batch with a refused title.
 */
#include "fichaboleto.h"
#include "pix.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::cobranca;

// Registering the enum lets it be used as a QTest data column.
Q_DECLARE_METATYPE(navelo::cobranca::LayoutBoleto)

namespace {

QString executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // A program that cannot start, hangs past 120 s or crashes yields an empty string, so the
    // later comparisons fail instead of the test stopping.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every Interleaved 2 of 5 symbol zbarimg finds on a picture.
QStringList barrasNaImagem(const QString &png)
{
    // -Sdisable turns every symbology off and -Si25.enable turns Interleaved 2 of 5 back on, so a
    // Pix QR code on the same crop is not read. --raw prints only the data, and empty pieces from
    // the trailing newline are dropped.
    QStringList lidos = executar(QStringLiteral("zbarimg"),
                                 {QStringLiteral("--raw"), QStringLiteral("-q"),
                                  QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"), png})
                            .split(u'\n', Qt::SkipEmptyParts);
    // Sorting lets the caller compare against the expected codes without caring about reading
    // order.
    lidos.sort();
    return lidos;
}

// Builds quantos titles that differ in number, document, due date, amount and instalment. For
// example i = 2 gives nosso número 103, due 10 May 2025 and 4700 centavos.
LoteFichas loteDeExemplo(LayoutBoleto layout, int quantos)
{
    LoteFichas lote;
    lote.layout = layout;
    lote.banco.config.vinculo = 5; // Bradesco
    lote.banco.config.agencia = QStringLiteral("1234");
    lote.banco.config.conta = QStringLiteral("1234567");
    lote.banco.config.carteira = QStringLiteral("19");
    lote.banco.nome = QStringLiteral("BANCO BRADESCO S.A.");
    lote.banco.localPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    lote.beneficiario.nome = QStringLiteral("COLÔNIA DE PESCADORES Z-1");
    lote.beneficiario.documento = QStringLiteral("12.345.678/0001-95");
    lote.beneficiario.cidade = QStringLiteral("Itajaí");
    lote.beneficiario.uf = QStringLiteral("SC");
    lote.softwareHouse = QStringLiteral("Navelo");
    for (int i = 0; i < quantos; ++i) {
        TituloFicha t;
        t.titulo.nossoNumero = QString::number(101 + i);
        t.titulo.numeroDocumento = QString::number(2 + i);
        t.titulo.vencimento = QDate(2025, 3, 10).addMonths(i);
        t.titulo.emissao = QDate(2025, 2, 1);
        t.titulo.valorCentavos = Centavos(4500 + 100 * i);
        t.titulo.parcela = i + 1;
        t.processamento = QDate(2025, 2, 1);
        t.pagador.nome = QStringLiteral("JOÃO DA SILVA");
        // CPF and CEP are given as bare digits on purpose; the layouts test checks that the slip
        // prints them formatted.
        t.pagador.documento = QStringLiteral("12345678909");
        t.pagador.cep = QStringLiteral("88790000");
        t.pagador.endereco = QStringLiteral("Rua das Redes");
        t.pagador.numero = QStringLiteral("10");
        t.pagador.cidade = QStringLiteral("Itajaí");
        t.pagador.uf = QStringLiteral("SC");
        t.moraJuros = Centavos(500);
        t.percentualMulta = 5;
        t.mensagem = QStringLiteral("Mensalidade referente a 03/2025");
        t.detalhe = detalheFatura(t.titulo.valorCentavos);
        PixEstatico pix;
        pix.chave = QStringLiteral("pix@colonia.org.br");
        pix.tipoChave = QStringLiteral("E");
        pix.nome = lote.beneficiario.nome;
        pix.cidade = lote.beneficiario.cidade;
        pix.valorCentavos = t.titulo.valorCentavos;
        // Using the nosso número as txid gives each title its own Pix payload.
        pix.txid = t.titulo.nossoNumero;
        t.pix = pix.gerar().payload;
        lote.titulos << t;
    }
    return lote;
}

} // namespace

class TestFichaBoleto : public QObject
{
    Q_OBJECT

private slots:
    void codigoDoBanco_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("impresso");
        // Each row pairs a three-digit bank number with the code printed on the slip, a dash and
        // one check digit. The rows marked remainder 1 expect "0" for one bank and "X" for
        // another.
        QTest::newRow("bb") << "001"
                            << "001-9";
        QTest::newRow("santander") << "033"
                                   << "033-7";
        QTest::newRow("caixa, remainder 1") << "104"
                                            << "104-0";
        QTest::newRow("bradesco") << "237"
                                  << "237-2";
        QTest::newRow("itau") << "341"
                              << "341-7";
        QTest::newRow("sicredi, remainder 1") << "748"
                                              << "748-X";
        QTest::newRow("sicoob, remainder 0") << "756"
                                             << "756-0";
    }
    void codigoDoBanco()
    {
        QFETCH(QString, banco);
        QFETCH(QString, impresso);
        QCOMPARE(codigoBancoComDigito(banco), impresso);
    }

    void detalheDaFatura()
    {
        const QStringList linhas = detalheFatura(Centavos(123456));
        QCOMPARE(linhas.size(), 9);
        // The first line is the label, 52 dots, " Valor:   " and the amount right-justified to 18
        // characters.
        QCOMPARE(linhas[0], QStringLiteral("Descrição Produto/Serviço 0 ") + QString(52, u'.') +
                                QStringLiteral(" Valor:   ") +
                                QStringLiteral("R$ 308,64").rightJustified(18));
        QVERIFY(linhas[3].startsWith(QStringLiteral("Descrição Produto/Serviço 3 ")));
        for (int i = 4; i < 8; ++i)
            QVERIFY(linhas[i].isEmpty());
        QVERIFY(linhas[8].startsWith(QStringLiteral("Desconto ....")));
        QVERIFY(linhas[8].endsWith(QStringLiteral(" Valor: R$ 0,00")));
    }

    // Every layout: the PDF holds each linha digitável and each page's barcodes read back to
    // the engine's 44 digits.
    void layouts_data()
    {
        QTest::addColumn<LayoutBoleto>("layout");
        QTest::addColumn<int>("paginas");
        // The row index becomes the enum value, so nomesLayoutBoleto must list names in the same
        // order as LayoutBoleto.
        const QStringList nomes = nomesLayoutBoleto();
        for (int i = 0; i < nomes.size(); ++i) {
            const auto layout = LayoutBoleto(i);
            // Booklets put three slips on a page; the others one slip a page.
            QTest::newRow(qPrintable(nomes[i]))
                << layout << (layout == LayoutBoleto::lCarne ? 1 : 3);
        }
    }
    void layouts()
    {
        QFETCH(LayoutBoleto, layout);
        QFETCH(int, paginas);
        const LoteFichas lote = loteDeExemplo(layout, 3);
        // Three titles are expected to give three numbers.
        const ResultadoFichas r = montarFichas(lote);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.numeros.size(), 3);
        QCOMPARE(r.documento.paginas.size(), paginas);
        // Boxes are painted white: none may come after a text it covers.
        for (const relatorio::Pagina &pagina : r.documento.paginas) {
            const auto &e = pagina.elementos;
            for (int i = 0; i < e.size(); ++i) {
                if (e[i].tipo != relatorio::Tipo::Texto || e[i].texto.isEmpty())
                    continue;
                // Elements are painted in list order, so any box after a text whose area holds the
                // text's centre would paint over it; the failure message names that text.
                for (int j = i + 1; j < e.size(); ++j)
                    QVERIFY2(e[j].tipo != relatorio::Tipo::Caixa ||
                                 !e[j].area.contains(e[i].area.center()),
                             qPrintable(e[i].texto));
            }
        }

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("boleto.pdf"));
        QString erro;
        QVERIFY2(relatorio::gravarPdf(r.documento, pdf, &erro), qPrintable(erro));
        // The 80 mm roll wraps the linha digitável between its groups.
        QString texto = executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // All whitespace is removed from the extracted text and from each linha digitável, so
        // wrapped lines and the spaces between groups do not matter.
        texto.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const ResultadoBoleto &n : r.numeros)
            QVERIFY2(texto.contains(QString(n.linhaDigitavel).remove(u' ')),
                     qPrintable(n.linhaDigitavel));
        // The accented name must come through the PDF's text intact.
        QVERIFY(texto.contains(QStringLiteral("JOÃODASILVA")));
        // The screen hands CPF and CEP over as bare digits; the slip prints them as read.
        QVERIFY(texto.contains(QStringLiteral("123.456.789-09")));
        QVERIFY(!texto.contains(QStringLiteral("12345678909")));
        QVERIFY(!texto.contains(QStringLiteral("88790000")));

        // Each barcode is rendered alone (its area and a margin), as the page prints it.
        const int dpi = layout == LayoutBoleto::lTermica80mm ? 600 : 300;
        QStringList lidos;
        int n = 0;
        for (int p = 0; p < r.documento.paginas.size(); ++p) {
            for (const relatorio::Elemento &e : r.documento.paginas[p].elementos) {
                // Only elements named "barras" are cropped; each one is read from its own image.
                if (e.nome != QLatin1String("barras"))
                    continue;
                // The crop adds 3 mm on every side so zbarimg has a margin around the bars.
                const QRectF mm = e.area.adjusted(-3, -3, 3, 3);
                auto px = [dpi](double v) { return QString::number(qRound(v * dpi / 25.4)); };
                const QString base = dir.filePath(QStringLiteral("b%1").arg(++n));
                // -f and -l limit output to page p + 1, because pdftoppm counts pages from 1. -x,
                // -y, -W and -H are the crop in pixels, and -singlefile writes base plus ".png",
                // which is why that suffix is added when reading.
                executar(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                          QStringLiteral("-png"), QStringLiteral("-singlefile"),
                          QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                          QString::number(p + 1), QStringLiteral("-x"), px(mm.x()),
                          QStringLiteral("-y"), px(mm.y()), QStringLiteral("-W"), px(mm.width()),
                          QStringLiteral("-H"), px(mm.height()), pdf, base});
                lidos += barrasNaImagem(base + QStringLiteral(".png"));
            }
        }
        // When NAVELO_CAPTURAS names a folder, page 1 is also saved there at 110 dpi under the
        // layout's name; nothing in the test depends on it.
        const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (!capturas.isEmpty())
            executar(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                      QStringLiteral("-l"), QStringLiteral("1"), pdf,
                      QDir(capturas).filePath(nomesLayoutBoleto()[int(layout)])});
        QStringList esperados;
        for (const ResultadoBoleto &n : r.numeros)
            esperados << n.codigoBarras;
        esperados.sort();
        lidos.sort();
        // Comparing the sorted lists also compares their counts, so a barcode that cannot be read,
        // or an extra one, fails as much as a wrong digit.
        QCOMPARE(lidos, esperados);
    }

    void tituloRecusadoNaoDesenhaNada()
    {
        LoteFichas lote = loteDeExemplo(LayoutBoleto::lPadrao, 2);
        // A 1990 due date makes the second title unacceptable to montarFichas.
        lote.titulos[1].titulo.vencimento = QDate(1990, 1, 1);
        const ResultadoFichas r = montarFichas(lote);
        QVERIFY(!r.ok());
        // The message numbers titles from 1, and no pages are produced even though the first title
        // is valid.
        QVERIFY(r.erro.startsWith(QStringLiteral("Boleto 2 ")));
        QVERIFY(r.documento.paginas.isEmpty());
    }
};

QTEST_MAIN(TestFichaBoleto)
#include "tst_fichaboleto.moc"
